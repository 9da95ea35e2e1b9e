#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include "CCmdTarget.h"
#include "CCreateContext.h"
#include "ResourceTemplates.h"

class CCmdUI;
class CDocument;
class CSingleDocTemplate;
class CView;
class QAction;
class QMenu;
class QMenuBar;
class QToolBar;

// The main frame window: title bar, menu bar, keys, bars and the one view.
// Commands come in by numeric id through SendCommand (menu items, buttons
// and keys are bound to ids) and are routed view -> document -> frame ->
// application; update handlers set their state before a menu opens and
// before a command runs. Bound buttons and menu items follow whenever what
// their state depends on may have changed: after a command ran, when the
// frame is activated, after a document was opened or renewed. Nothing is
// polled: an idle program does not wake up.
class CFrameWnd : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creation, in this order: PreCreateWindow (base: a default title, no
    // placement), then OnCreate (base: creates the view from the context as
    // the central widget). False when either fails; the frame stays hidden.
    bool LoadFrame(int resourceId, CCreateContext* context);
    virtual bool PreCreateWindow(CREATESTRUCT& cs);
    // Returns 0, or -1 to refuse the creation.
    virtual int OnCreate(CREATESTRUCT& cs, CCreateContext* context);

    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* view) { m_pActiveView = view; }
    CDocument* GetActiveDocument() const;

    // Title bar: document title + " - " + the application part (the first
    // field of the document string, else the application's name).
    void OnUpdateFrameTitle();
    const QString& GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title);

    // Shows the frame (or keeps it hidden) and applies the outer rectangle
    // asked for by PreCreateWindow.
    void ActivateFrame(bool show = true);

    // Command services.
    // Binds an action to a command id: triggering it sends the command.
    QAction* BindCommand(QAction* action, int id);
    // Runs a command as if chosen: update first; a disabled or unhandled
    // command does nothing. Exceptions become a stop box. True if it ran.
    bool SendCommand(int id);
    // Asks the update handlers for `id`; false when nothing handles it. An
    // exception from an update handler disables the command (and is reported,
    // except in UpdateAllCommandUI).
    bool QueryCommandState(int id, bool* enabled, int* check = nullptr);
    // Applies the current command state to the actions (all bound ones when
    // none are given).
    void UpdateCommandUI(const QList<QAction*>& actions);
    // Every bound action; a failing update handler only disables its command
    // here (nobody asked for this update, so no box).
    void UpdateAllCommandUI();
    // UpdateAllCommandUI once the events at hand are handled; several
    // requests meanwhile make one update.
    void RequestCommandUIUpdate();
    static int CommandIdOf(const QAction* action);

    // Builds the menu bar: each item bound to its command, status tip from
    // the string table (prompt part), states updated when a menu opens. F10
    // activates it: its first menu opens, for the arrow keys.
    QMenuBar* LoadMenuBar(const MenuBarTemplate& menus);
    void ActivateMenuBar();
    // Adds the keys: each key sends its command (after its update).
    void LoadAccelTable(const AccelTableTemplate& keys);
    QList<QAction*> BoundActions(int id) const;

    // Control bars (CToolBar, CStatusBar) registered by id.
    void RegisterControlBar(int id, QWidget* bar);
    QWidget* GetControlBar(int id) const;
    void ShowControlBar(QWidget* bar, bool show);
    // Whether the bar is shown as the user sees it (see CToolBar::IsShown).
    static bool IsControlBarShown(const QWidget* bar);
    // Sides where toolbars may dock (all four by default).
    void EnableDocking(Qt::ToolBarAreas areas);
    void DockControlBar(QToolBar* bar, Qt::ToolBarArea area = Qt::TopToolBarArea);
    // Status-bar message pane: shows `text`, or the idle text when empty.
    void SetMessageText(const QString& text);

    bool OnCmdMsg(int id, CCmdUI* ui) override;

protected:
    const CCmdMap* GetCmdMap() const override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

    // Framework handlers: the bar toggles.
    void OnBarCheck();
    void OnUpdateControlBarMenu(CCmdUI* ui);

private:
    void UpdateMenuBeforeShow(QMenu* menu);
    void ShowPromptOfGreyedItem(QMenu* menu, QEvent* event);

    CView* m_pActiveView = nullptr;
    QString m_strTitle;
    CREATESTRUCT m_createStruct;
    QList<QPointer<QAction>> m_boundActions;
    QList<QPointer<QAction>> m_keyActions;
    QAction* m_pMenuBarKey = nullptr;
    Qt::ToolBarAreas m_dockAreas = Qt::AllToolBarAreas;
    QList<QPair<int, QPointer<QWidget>>> m_controlBars;
    bool m_bGreyedPromptShown = false;
    bool m_bUpdateRequested = false;
    bool m_bQuietUpdate = false;  // a failing update handler is not reported
};
