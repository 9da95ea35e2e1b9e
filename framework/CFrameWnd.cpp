/*
 * Builds the main window from templates and carries numeric commands from menu items, buttons and
 * keys to their handlers. A triggered action reaches SendCommand, which asks for the command's
 * state through QueryCommandState and, when enabled, sends the id through OnCmdMsg again to run
 * it. The same state query sets the enabled and checked look of bound actions, before a menu opens
 * or in one queued update. LoadFrame has to come before ActivateFrame, since it stores the
 * rectangle applied there.
 */
#include "CFrameWnd.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>

#include "AfxIds.h"
#include "CCmdUI.h"
#include "CDocument.h"
#include "CException.h"
#include "CStringTable.h"
#include "CToolBar.h"
#include "CView.h"
#include "CWinApp.h"

namespace {

constexpr const char* kCommandIdProperty = "commandId";

}  // namespace

CFrameWnd::CFrameWnd() = default;

// The application's pointer is cleared only while it still names this frame, so it does not dangle
// and another main window stays registered.
CFrameWnd::~CFrameWnd() {
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
    }
}

bool CFrameWnd::LoadFrame(int resourceId, CCreateContext* context) {
    m_strTitle = CStringTable::GetSubString(AfxLoadString(resourceId), 0);
    if (m_strTitle.isEmpty() && AfxGetApp() != nullptr) m_strTitle = AfxGetApp()->m_strAppName;
    CREATESTRUCT cs;
    cs.title = m_strTitle;
    if (!PreCreateWindow(cs)) return false;
    // Kept after PreCreateWindow has filled it in: ActivateFrame applies this copy again once the
    // decorations can be measured.
    m_createStruct = cs;
    if (cs.cx > 0 && cs.cy > 0) resize(cs.cx, cs.cy);
    if (cs.x >= 0 && cs.y >= 0) move(cs.x, cs.y);
    if (OnCreate(cs, context) == -1) return false;
    // Comes after OnCreate because the title needs the active view, through which the document is
    // found.
    OnUpdateFrameTitle();
    return true;
}

bool CFrameWnd::PreCreateWindow(CREATESTRUCT&) {
    return true;
}

// A context without a view factory counts as success and leaves the frame without a view; a
// factory that returns null refuses the creation.
int CFrameWnd::OnCreate(CREATESTRUCT&, CCreateContext* context) {
    if (context == nullptr || !context->newView) return 0;
    CView* view = context->newView();
    if (view == nullptr) return -1;
    CREATESTRUCT viewCs;
    if (!view->PreCreateWindow(viewCs)) {
        // The view has no owner yet, so it is deleted here; from setCentralWidget on, the frame
        // owns it.
        delete view;
        return -1;
    }
    setCentralWidget(view);
    if (context->pCurrentDoc != nullptr) context->pCurrentDoc->AddView(view);
    SetActiveView(view);
    return 0;
}

CDocument* CFrameWnd::GetActiveDocument() const {
    return m_pActiveView != nullptr ? m_pActiveView->GetDocument() : nullptr;
}

void CFrameWnd::SetTitle(const QString& title) {
    m_strTitle = title;
    OnUpdateFrameTitle();
}

void CFrameWnd::OnUpdateFrameTitle() {
    QString title = m_strTitle;
    if (const CDocument* document = GetActiveDocument()) {
        title = document->GetTitle() + QStringLiteral(" - ") + m_strTitle;
    }
    // "[*]" is Qt's placeholder for the modified mark; doubling shows it as is.
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(title);
}

void CFrameWnd::ActivateFrame(bool show) {
    if (!show) return;
    QMainWindow::show();
    // The rectangle asked for is the outer one: take the decorations off.
    const CREATESTRUCT& cs = m_createStruct;
    // Measured after show(), when the frame may have its decorations. Asked for 800 wide with 10
    // of borders, the inner width becomes 790. A size or position that fails its test is left to
    // Qt.
    if (cs.cx > 0 && cs.cy > 0) {
        const QSize decorations = frameGeometry().size() - geometry().size();
        resize(cs.cx - decorations.width(), cs.cy - decorations.height());
    }
    if (cs.x >= 0 && cs.y >= 0) move(cs.x, cs.y);
    raise();
    activateWindow();
}

// An action without the property gives an invalid QVariant, whose toInt() is 0; 0 therefore means
// "bound to no command", as for a null action.
int CFrameWnd::CommandIdOf(const QAction* action) {
    return action != nullptr ? action->property(kCommandIdProperty).toInt() : 0;
}

QAction* CFrameWnd::BindCommand(QAction* action, int id) {
    action->setProperty(kCommandIdProperty, id);
    connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
    // Held as a QPointer: an action deleted elsewhere turns null in the list, and the loops over
    // it skip such entries.
    m_boundActions.append(action);
    return action;
}

QList<QAction*> CFrameWnd::BoundActions(int id) const {
    QList<QAction*> actions;
    for (const auto* list : {&m_boundActions, &m_keyActions}) {
        for (const QPointer<QAction>& action : *list) {
            if (action != nullptr && CommandIdOf(action) == id) actions.append(action);
        }
    }
    return actions;
}

// Passing a CCmdUI makes OnCmdMsg an update instead of a run. `check` receives -1 when the handler
// set no check state, so callers can tell that from unchecked (0). After an exception the command
// counts as unhandled and disabled.
bool CFrameWnd::QueryCommandState(int id, bool* enabled, int* check) {
    CCmdUI ui(id);
    bool handled = false;
    try {
        handled = OnCmdMsg(id, &ui);
    } catch (const std::exception& error) {
        handled = false;
        // An update nobody asked for would bring a box the user cannot place.
        if (!m_bQuietUpdate) AfxReportException(&error, AFX_IDP_INTERNAL_FAILURE);
    } catch (...) {
        handled = false;
        if (!m_bQuietUpdate) AfxReportException(nullptr, AFX_IDP_INTERNAL_FAILURE);
    }
    if (enabled != nullptr) *enabled = handled && ui.IsEnabled();
    if (check != nullptr) *check = ui.IsCheckSet() ? ui.GetCheck() : -1;
    return handled;
}

bool CFrameWnd::SendCommand(int id) {
    bool enabled = false;
    // The state is asked afresh, so an outdated look of the button or menu item cannot let a
    // disabled command run.
    if (!QueryCommandState(id, &enabled) || !enabled) return false;
    try {
        OnCmdMsg(id, nullptr);
    } catch (const std::exception& error) {
        AfxReportException(&error, AFX_IDP_COMMAND_FAILURE);
    } catch (...) {
        AfxReportException(nullptr, AFX_IDP_COMMAND_FAILURE);
    }
    // A command usually changes what is enabled: show it without waiting.
    RequestCommandUIUpdate();
    // Also reached when the handler threw: true means the command was started, not that it
    // succeeded.
    return true;
}

void CFrameWnd::UpdateCommandUI(const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        const int id = CommandIdOf(action);
        // Separators and submenu entries carry no id and keep their state.
        if (id == 0) continue;
        bool enabled = false;
        int check = -1;
        QueryCommandState(id, &enabled, &check);
        action->setEnabled(enabled);
        if (check >= 0) {
            // Has to precede setChecked, which has no lasting effect on an action that is not
            // checkable. With check at -1 both calls are skipped.
            action->setCheckable(true);
            action->setChecked(check == 1);
        }
    }
}

// Key actions are left out on purpose of their own list: disabling one would stop its shortcut
// from reaching SendCommand.
void CFrameWnd::UpdateAllCommandUI() {
    QList<QAction*> actions;
    for (const QPointer<QAction>& action : m_boundActions) {
        if (action != nullptr) actions.append(action);
    }
    m_bQuietUpdate = true;
    UpdateCommandUI(actions);
    // Reached even when a handler fails, because QueryCommandState catches whatever it throws.
    m_bQuietUpdate = false;
}

void CFrameWnd::RequestCommandUIUpdate() {
    if (m_bUpdateRequested) return;
    m_bUpdateRequested = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the update runs, so that a request made by an update handler queues
            // another pass instead of being lost.
            m_bUpdateRequested = false;
            UpdateAllCommandUI();
        },
        Qt::QueuedConnection);
}

// Runs without m_bQuietUpdate, so a failing update handler shows its box here.
void CFrameWnd::UpdateMenuBeforeShow(QMenu* menu) {
    UpdateCommandUI(menu->actions());
}

QMenuBar* CFrameWnd::LoadMenuBar(const MenuBarTemplate& menus) {
    QMenuBar* bar = menuBar();
    bar->clear();
    for (const MenuTemplate& menuTemplate : menus) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(menuTemplate.title));
        for (const MenuItemTemplate& item : menuTemplate.items) {
            if (item.text == nullptr) {
                menu->addSeparator();
                continue;
            }
            // A '\t' in the text puts the key's name in the key column.
            QAction* action = menu->addAction(QString::fromUtf8(item.text));
            action->setStatusTip(CStringTable::GetSubString(AfxLoadString(item.commandId), 0));
            BindCommand(action, item.commandId);
        }
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenuBeforeShow(menu); });
        menu->installEventFilter(this);
    }
    // Created once, however often the menu bar is loaded: two actions with the same window
    // shortcut would be ambiguous, and Qt would trigger neither.
    if (m_pMenuBarKey == nullptr) {
        // A key of the window itself, not of the program's key table.
        m_pMenuBarKey = new QAction(this);
        m_pMenuBarKey->setShortcut(QKeySequence(Qt::Key_F10));
        m_pMenuBarKey->setShortcutContext(Qt::WindowShortcut);
        connect(m_pMenuBarKey, &QAction::triggered, this, &CFrameWnd::ActivateMenuBar);
        addAction(m_pMenuBarKey);
    }
    return bar;
}

// Entries that are hidden, greyed or have no menu are passed over; when none qualifies, nothing
// happens.
void CFrameWnd::ActivateMenuBar() {
    QMenuBar* bar = menuBar();
    for (QAction* action : bar->actions()) {
        if (action->menu() != nullptr && action->isVisible() && action->isEnabled()) {
            bar->setActiveAction(action);
            return;
        }
    }
}

void CFrameWnd::LoadAccelTable(const AccelTableTemplate& keys) {
    for (const AccelTemplate& key : keys) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(QKeyCombination::fromCombined(key.keyCombination)));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setProperty(kCommandIdProperty, key.commandId);
        // Keys stay enabled in Qt: SendCommand asks the update handler first.
        const int id = key.commandId;
        connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
        // A shortcut works only once its action belongs to a widget; having the frame as parent is
        // not enough.
        addAction(action);
        m_keyActions.append(action);
    }
}

void CFrameWnd::RegisterControlBar(int id, QWidget* bar) {
    m_controlBars.append({id, bar});
}

// Bars are not owned by this list. A deleted bar reads as null and is skipped, and among live bars
// with one id the first registered wins.
QWidget* CFrameWnd::GetControlBar(int id) const {
    for (const auto& [barId, bar] : m_controlBars) {
        if (barId == id && bar != nullptr) return bar;
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(QWidget* bar, bool show) {
    if (auto* toolBar = qobject_cast<CToolBar*>(bar)) {
        toolBar->Show(show);
    } else if (bar != nullptr) {
        bar->setVisible(show);
    }
}

bool CFrameWnd::IsControlBarShown(const QWidget* bar) {
    if (const auto* toolBar = qobject_cast<const CToolBar*>(bar)) return toolBar->IsShown();
    // isHidden() rather than !isVisible(): a bar inside a frame that is not shown yet still counts
    // as shown unless it was hidden itself.
    return bar != nullptr && !bar->isHidden();
}

void CFrameWnd::EnableDocking(Qt::ToolBarAreas areas) {
    m_dockAreas = areas;
    // Replaces the allowed sides of toolbars already in the frame, including any narrower choice
    // they had.
    for (QToolBar* bar : findChildren<QToolBar*>()) bar->setAllowedAreas(areas);
}

void CFrameWnd::DockControlBar(QToolBar* bar, Qt::ToolBarArea area) {
    // Only narrows: a bar allowing top and bottom, in a frame allowing top and left, keeps top
    // alone. `area` itself is not checked against the result.
    bar->setAllowedAreas(bar->allowedAreas() & m_dockAreas);
    addToolBar(area, bar);
}

void CFrameWnd::SetMessageText(const QString& text) {
    auto* bar = qobject_cast<QStatusBar*>(GetControlBar(ID_VIEW_STATUS_BAR));
    if (bar == nullptr) return;
    if (text.isEmpty()) {
        bar->clearMessage();
    } else {
        bar->showMessage(text);
    }
}

void CFrameWnd::OnBarCheck() {
    // One handler serves the whole id range, so the current command's id tells which bar to
    // toggle.
    if (QWidget* bar = GetControlBar(GetCurrentCommand())) {
        ShowControlBar(bar, !IsControlBarShown(bar));
    }
}

// An id in the range with no live bar registered comes out disabled and unchecked.
void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* ui) {
    QWidget* bar = GetControlBar(ui->m_nID);
    ui->Enable(bar != nullptr);
    ui->SetCheck(IsControlBarShown(bar) ? 1 : 0);
}

const CCmdMap* CFrameWnd::GetCmdMap() const {
    // Built on the first call and shared by all frames, so it may hold only what is the same for
    // each of them.
    static const CCmdMap map(
        CCmdTarget::GetCmdMap(),
        {
            CCmdEntry::CommandRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck),
            CCmdEntry::UpdateRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR,
                                   &CFrameWnd::OnUpdateControlBarMenu),
        });
    return &map;
}

bool CFrameWnd::OnCmdMsg(int id, CCmdUI* ui) {
    // The first target to return true ends the route, so a view can take over a command that the
    // frame or application also handles.
    if (m_pActiveView != nullptr && m_pActiveView->OnCmdMsg(id, ui)) return true;
    if (DispatchOwnCmdMsg(id, ui)) return true;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(id, ui);
}

bool CFrameWnd::eventFilter(QObject* watched, QEvent* event) {
    if (auto* menu = qobject_cast<QMenu*>(watched)) ShowPromptOfGreyedItem(menu, event);
    return QMainWindow::eventFilter(watched, event);
}

// Qt gives the status-bar prompt of enabled menu items only: the mouse on a
// greyed item shows its prompt as well. Leaving it for a separator, for
// nothing or out of the menu brings the idle text back; an enabled item shows
// its own prompt through Qt. The prompt is shown once the menu has handled
// the move, which may itself speak to the status bar.
void CFrameWnd::ShowPromptOfGreyedItem(QMenu* menu, QEvent* event) {
    // A QPointer because the prompt is read in a queued call, by which time the menu item may be
    // gone.
    QPointer<QAction> greyed;
    switch (event->type()) {
        case QEvent::MouseMove: {
            const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
            QAction* action = menu->actionAt(pos);
            if (action != nullptr && !action->isSeparator() && !action->isEnabled()) {
                greyed = action;
            } else if (action != nullptr && !action->isSeparator()) {
                m_bGreyedPromptShown = false;  // Qt shows the enabled item's prompt
                return;
            }
            break;
        }
        case QEvent::Leave:
        case QEvent::Hide:
            break;
        default:
            return;
    }
    // With no greyed prompt showing, there is nothing to take back, and a message from elsewhere
    // is left alone.
    if (greyed == nullptr && !m_bGreyedPromptShown) return;
    m_bGreyedPromptShown = greyed != nullptr;
    QMetaObject::invokeMethod(
        this,
        [this, greyed] {
            // The flag is tested again because the mouse may have moved on: going from a greyed to
            // an enabled item before this runs clears it, and the late greyed prompt is dropped.
            // Likewise a late clearing is skipped if another greyed item has been reached.
            if (greyed == nullptr) {
                if (!m_bGreyedPromptShown) SetMessageText({});
            } else if (m_bGreyedPromptShown) {
                SetMessageText(greyed->statusTip());
            }
        },
        Qt::QueuedConnection);
}

bool CFrameWnd::event(QEvent* event) {
    // Back from another window: what happened there may have changed states.
    if (event->type() == QEvent::WindowActivate) RequestCommandUIUpdate();
    return QMainWindow::event(event);
}

void CFrameWnd::closeEvent(QCloseEvent* event) {
    CDocument* document = GetActiveDocument();
    // Asked whether or not the document is marked modified; an override has to check IsModified
    // itself. Without an active document the frame closes at once.
    if (document != nullptr && !document->SaveModified()) {
        event->ignore();
        return;
    }
    event->accept();
}
