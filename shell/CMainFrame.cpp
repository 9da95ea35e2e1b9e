#include "CMainFrame.h"

#include <QApplication>
#include <QCursor>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>

#include "AfxIds.h"
#include "CCameraDialog.h"
#include "CHelpEngine.h"
#include "CMessageBox.h"
#include "CView.h"
#include "CWinApp.h"
#include "ContextHelpMode.h"
#include "FirstPaintQuit.h"
#include "FolderHistory.h"
#include "HelpTopics.h"
#include "LockKeyState.h"
#include "LockKeyWatcher.h"
#include "MenuItemAccessible.h"
#include "ModelCommands.h"
#include "PhotoDrop.h"
#include "ProgramFolder.h"
#include "ProgramResources.h"
#include "ResourceIds.h"

namespace {

// The status bar's panes, in order: the message pane, then the lock keys.
constexpr int kIndicators[] = {
    ID_SEPARATOR,
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

}  // namespace

CMainFrame::CMainFrame()
    : m_pHelpMode(std::make_unique<ContextHelpMode>(
          this, [this](const QString& topic) { ShowHelpTopic(topic); })) {}

// The help mode and the watcher go first: they still speak to the frame.
CMainFrame::~CMainFrame() {
    m_pLockKeyWatcher.reset();
    m_pHelpMode.reset();
}

bool CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CFrameWnd::PreCreateWindow(cs)) return false;
    // Every start uses this outer rectangle, whatever the previous run did.
    cs.x = kLeft;
    cs.y = kTop;
    cs.cx = kOuterWidth;
    cs.cy = kOuterHeight;
    return true;
}

int CMainFrame::OnCreate(CREATESTRUCT& cs, CCreateContext* context) {
    if (CFrameWnd::OnCreate(cs, context) == -1) return -1;
    setWindowIcon(ProgramResources::WindowIcon());
    MenuItemAccessible::Install();
    LoadMenuBar(ProgramResources::MainMenu());
    LoadAccelTable(ProgramResources::MainAccelerators());
    WatchMenusForHelpKey();
    if (!CreateToolBar() || !CreateStatusBar()) return -1;
    EnableDocking(Qt::AllToolBarAreas);
    DockControlBar(&m_toolBar, Qt::TopToolBarArea);
    FirstPaintQuit::InstallIfRequested(GetActiveView());
    setAcceptDrops(true);
    return 0;
}

bool CMainFrame::CreateToolBar() {
    if (!m_toolBar.CreateEx(this, ID_VIEW_TOOLBAR) ||
        !m_toolBar.LoadToolBar(ProgramResources::MainToolBar())) {
        return false;
    }
    NameModelButtons();
    NameToolBarExtension();
    return true;
}

// The button that shows the buttons a narrow window hides is a checkable
// button of Qt's own, without text: screen readers would hear a bare check box.
void CMainFrame::NameToolBarExtension() {
    for (QToolButton* button : m_toolBar.findChildren<QToolButton*>(
             QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly)) {
        button->setAccessibleName(QStringLiteral("Autres boutons de la barre d'outils"));
    }
}

// The camera buttons show only a picture of the model's name and have no
// tooltip: screen readers hear the name the "Appareil" menu gives the model.
void CMainFrame::NameModelButtons() {
    for (const ModelCommand& model : ModelCommands()) {
        QAction* button = m_toolBar.ActionForCommand(model.buttonId);
        QWidget* widget = button != nullptr ? m_toolBar.widgetForAction(button) : nullptr;
        if (widget == nullptr) continue;
        for (const QAction* item : BoundActions(model.menuId)) {
            if (!item->text().isEmpty()) widget->setAccessibleName(item->text().remove('&'));
        }
    }
}

bool CMainFrame::CreateStatusBar() {
    m_pStatusBar = new CStatusBar;
    if (!m_pStatusBar->Create(this, ID_VIEW_STATUS_BAR) ||
        !m_pStatusBar->SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)))) {
        return false;
    }
    UpdateLockIndicators();  // names the panes too
    m_pLockKeyWatcher = std::make_unique<LockKeyWatcher>([this] { UpdateLockIndicators(); });
    return true;
}

namespace {

const char* const kLockKeyNames[] = {"Verrouillage des majuscules",
                                     "Verrouillage du pavé numérique", "Arrêt du défilement"};

}  // namespace

QString CMainFrame::LockPaneName(qsizetype lock, std::optional<bool> on) {
    const QString name = QString::fromUtf8(kLockKeyNames[lock]);
    if (!on) return name;  // the state is not known: the key's name alone
    return name + (*on ? QStringLiteral(" activé") : QStringLiteral(" désactivé"));
}

// A blank lock-key pane has no text: screen readers hear its name instead,
// which says whether the lock is on. The message pane is heard by its text.
void CMainFrame::NameStatusPanes(std::optional<LockKeyState> state) {
    m_pStatusBar->setAccessibleName(QStringLiteral("Barre d'état"));
    const QList<QLabel*> panes = m_pStatusBar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 1; i < panes.size() && i <= qsizetype(std::size(kLockKeyNames)); ++i) {
        std::optional<bool> on;
        if (state) on = i == 1 ? state->capsLock : i == 2 ? state->numLock : state->scrollLock;
        const QString name = LockPaneName(i - 1, on);
        if (panes[i]->accessibleName() != name) panes[i]->setAccessibleName(name);
    }
}

void CMainFrame::UpdateLockIndicators() {
    if (m_pStatusBar == nullptr) return;
    const std::optional<LockKeyState> state = LockKeyState::Read();
    m_pStatusBar->SetIndicatorShown(ID_INDICATOR_CAPS, state && state->capsLock);
    m_pStatusBar->SetIndicatorShown(ID_INDICATOR_NUM, state && state->numLock);
    m_pStatusBar->SetIndicatorShown(ID_INDICATOR_SCRL, state && state->scrollLock);
    NameStatusPanes(state);
}

const CCmdMap* CMainFrame::GetCmdMap() const {
    static const CCmdMap map(CFrameWnd::GetCmdMap(),
                             {
                                 CCmdEntry::Command(ID_FILE_HISTORY, &CMainFrame::OnFileHistory),
                                 CCmdEntry::Command(ID_FILE_CAMERA, &CMainFrame::OnFileCamera),
                                 CCmdEntry::Command(ID_HELP_FINDER, &CMainFrame::OnHelpFinder),
                                 CCmdEntry::Command(ID_HELP, &CMainFrame::OnHelp),
                                 CCmdEntry::Command(ID_CONTEXT_HELP, &CMainFrame::OnContextHelp),
                                 CCmdEntry::Command(ID_DEFAULT_HELP, &CMainFrame::OnHelpFinder),
                             });
    return &map;
}

void CMainFrame::OnFileHistory() {
    const QString folder = FolderHistory::ChooseFolder(this);
    if (!folder.isEmpty()) FolderHistory::Open(folder, this);
}

void CMainFrame::OnFileCamera() {
    const std::optional<std::string> folder = ProgramFolder();
    CCameraDialog dialog(QString::fromStdString(folder.value_or("") + "obturon3-report"), this);
    dialog.exec();
}

void CMainFrame::ShowHelpTopic(const QString& topic) {
    if (!CHelpEngine::ShowTopic(this, topic)) AfxMessageBox(AFX_IDP_FAILED_TO_LAUNCH_HELP);
}

void CMainFrame::OnHelpFinder() {
    ShowHelpTopic(QString::fromLatin1(CHelpEngine::kContentsTopic));
}

void CMainFrame::OnHelp() {
    ShowHelpTopic(TopicAtHand());
}

void CMainFrame::OnContextHelp() {
    m_pHelpMode->Enter();
}

QString CMainFrame::TopicAtHand() const {
    const QString menuTopic = HelpTopics::ForOpenMenu();
    if (!menuTopic.isEmpty()) return menuTopic;
    // Else what the mouse points at in this window (a button, a bar, the view).
    const QPoint cursor = QCursor::pos();
    QWidget* pointed = QApplication::widgetAt(cursor);
    if (HelpTopics::BelongsTo(pointed, this)) {
        return HelpTopics::ForWidgetAt(pointed, cursor);
    }
    return QString::fromLatin1(CHelpEngine::kMainWindowTopic);
}

// An open menu takes the keyboard, so the window's F1 key cannot reach it: the
// menus themselves pass F1 on, for the help of the highlighted item.
void CMainFrame::WatchMenusForHelpKey() {
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) menu->installEventFilter(this);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && qobject_cast<QMenu*>(watched) != nullptr) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            QString topic = HelpTopics::ForOpenMenu();
            if (topic.isEmpty()) topic = QString::fromLatin1(CHelpEngine::kMainWindowTopic);
            HelpTopics::CloseMenus();
            QTimer::singleShot(0, this, [this, topic] { ShowHelpTopic(topic); });
            return true;
        }
    }
    return CFrameWnd::eventFilter(watched, event);
}

void CMainFrame::changeEvent(QEvent* event) {
    CFrameWnd::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) UpdateLockIndicators();
}

void CMainFrame::moveEvent(QMoveEvent* event) {
    CFrameWnd::moveEvent(event);
    if (!m_bOuterSizeFitted) FitOuterSize();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    CFrameWnd::resizeEvent(event);
    if (!m_bOuterSizeFitted) FitOuterSize();
}

// A window manager adds its decorations only once the window is up: the outer
// size of 480 by 380 is then made good as soon as they are known.
void CMainFrame::FitOuterSize() {
    if (!isVisible() || isMaximized() || isMinimized()) return;
    const QSize decorations = frameGeometry().size() - geometry().size();
    if (decorations.width() <= 0 && decorations.height() <= 0) return;
    m_bOuterSizeFitted = true;
    resize(kOuterWidth - decorations.width(), kOuterHeight - decorations.height());
    move(kLeft, kTop);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!PhotoDrop::PathOf(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* event) {
    if (!PhotoDrop::PathOf(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

// The open runs once the drop is over (a folder shows the history of its
// photos' bodies instead): a message box about the file must not
// hold the program the photo was dragged from.
void CMainFrame::dropEvent(QDropEvent* event) {
    const QString path = PhotoDrop::PathOf(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, path] {
        if (QFileInfo(path).isDir()) {
            FolderHistory::Open(path, this);
        } else if (CWinApp* app = AfxGetApp()) {
            app->OpenDocumentFile(path);
        }
    });
}
