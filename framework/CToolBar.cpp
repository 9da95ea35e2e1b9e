#include "CToolBar.h"

#include <QAction>
#include <QBitmap>
#include <QPixmap>
#include <QToolButton>

#include "CFrameWnd.h"
#include "CStringTable.h"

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
    QPixmap strip(QString::fromUtf8(toolBar.bitmapPath));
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
