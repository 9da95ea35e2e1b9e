#include "CToolBar.h"

#include <QAction>
#include <QBitmap>
#include <QEvent>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "CFrameWnd.h"
#include "CStringTable.h"
#include "PictureFile.h"

namespace {

// The light grey of the image strip is the button face: it becomes transparent.
constexpr QRgb kButtonFaceInStrip = qRgb(192, 192, 192);

}  // namespace

CToolBar::CToolBar() {
    setMovable(true);
    setFloatable(true);
    setAllowedAreas(Qt::AllToolBarAreas);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

bool CToolBar::CreateEx(CFrameWnd* frame, int id) {
    if (frame == nullptr) return false;
    m_pFrame = frame;
    m_nID = id;
    setObjectName(QStringLiteral("toolbar%1").arg(id));
    setWindowTitle(CStringTable::GetSubString(AfxLoadString(id), 1));
    frame->RegisterControlBar(id, this);
    frame->DockControlBar(this, Qt::TopToolBarArea);
    show();  // a visible bar, also when the frame is already on screen
    return true;
}

bool CToolBar::LoadToolBar(const ToolBarTemplate& toolBar) {
    if (m_pFrame == nullptr || toolBar.bitmapPath == nullptr) return false;
    QPixmap strip = QPixmap::fromImage(PictureFile::Read(QString::fromUtf8(toolBar.bitmapPath)));
    if (strip.isNull()) return false;
    strip.setMask(strip.createMaskFromColor(kButtonFaceInStrip, Qt::MaskInColor));
    setIconSize(QSize(toolBar.imageWidth, toolBar.imageHeight));
    int image = 0;
    for (const int id : toolBar.buttons) {
        if (id == 0) {
            addSeparator();
            continue;
        }
        const QRect cell(image * toolBar.imageWidth, 0, toolBar.imageWidth, toolBar.imageHeight);
        ++image;
        const QString strings = AfxLoadString(id);
        // The action's text is the tooltip: Qt would show any text as one, so
        // a command without string keeps an empty text and has no tooltip.
        auto* action =
            new QAction(QIcon(strip.copy(cell)), CStringTable::GetSubString(strings, 1), this);
        action->setStatusTip(CStringTable::GetSubString(strings, 0));
        addAction(action);
        m_pFrame->BindCommand(action, id);
        if (QWidget* button = widgetForAction(action)) {
            button->setFixedSize(toolBar.buttonWidth, toolBar.buttonHeight);
        }
    }
    return true;
}

QAction* CToolBar::ActionForCommand(int id) const {
    for (QAction* action : actions()) {
        if (CFrameWnd::CommandIdOf(action) == id) return action;
    }
    return nullptr;
}

bool CToolBar::IsShown() const {
    if (isHidden()) return false;
    if (!isFloating()) return true;
    const QWindow* window = windowHandle();
    return window != nullptr && window->isExposed();
}

void CToolBar::Show(bool show) {
    if (show && !isHidden() && !IsShown()) hide();  // shown again from scratch
    setVisible(show);
}

// Qt floats a toolbar as a window without caption or frame: once it is up
// (after being torn off, or dragged by its gripper and dropped away from the
// frame), it gets a caption and a close box from the window manager.
bool CToolBar::event(QEvent* event) {
    const bool result = QToolBar::event(event);
    if (event->type() == QEvent::Show && WantsCaption()) {
        QTimer::singleShot(0, this, [this] { GiveCaption(); });
    }
    // Desktop toolbars dock back on a double click on their caption, which
    // the window manager takes for a request to maximise the window.
    if (event->type() == QEvent::WindowStateChange && isFloating() &&
        windowState().testFlag(Qt::WindowMaximized)) {
        QTimer::singleShot(0, this, [this] { DockBack(); });
    }
    return result;
}

bool CToolBar::WantsCaption() const {
    const Qt::WindowFlags flags = windowFlags();
    // While dragged, Qt bypasses the window manager: the caption comes after.
    return isFloating() && flags.testFlag(Qt::FramelessWindowHint) &&
           !flags.testFlag(Qt::X11BypassWindowManagerHint);
}

void CToolBar::GiveCaption() {
    if (!WantsCaption() || !isVisible()) return;
    const QPoint where = pos();
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    move(where);
    show();  // new window flags hide a window
}

void CToolBar::DockBack() {
    if (m_pFrame == nullptr || !isFloating()) return;
    setWindowState(windowState() & ~Qt::WindowMaximized);
    m_pFrame->DockControlBar(this, Qt::TopToolBarArea);
    show();
}
