#pragma once

#include <memory>
#include <optional>

#include "CFrameWnd.h"
#include "CStatusBar.h"
#include "CToolBar.h"
#include "LockKeyState.h"

class ContextHelpMode;
class LockKeyWatcher;

// The main window: menu bar and keys, the toolbar docked at the top, the
// status bar with the lock-key indicators, and the view. Always opens at
// 50, 50 with an outer size of 480 by 380; its help commands show the help
// document's topics.
class CMainFrame : public CFrameWnd {
    Q_OBJECT
public:
    static constexpr int kLeft = 50;
    static constexpr int kTop = 50;
    static constexpr int kOuterWidth = 480;
    static constexpr int kOuterHeight = 380;

    CMainFrame();
    ~CMainFrame() override;

    bool PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(CREATESTRUCT& cs, CCreateContext* context) override;

    CToolBar& ToolBar() { return m_toolBar; }
    CStatusBar& StatusBar() { return *m_pStatusBar; }
    ContextHelpMode& HelpMode() { return *m_pHelpMode; }

    // Reads the lock keys and shows or blanks their indicators (blank when
    // their state cannot be read). Called at creation, when the window is
    // activated and whenever the lock keys may have changed; never polled.
    void UpdateLockIndicators();
    // A lock pane's name for screen readers: "Verrouillage des majuscules
    // activé" or "désactivé", the key's name alone when its state is not known
    // (`lock`: 0 Caps, 1 Num, 2 Scroll Lock).
    static QString LockPaneName(qsizetype lock, std::optional<bool> on);

    // Shows a help topic, or says that help could not be started.
    void ShowHelpTopic(const QString& topic);

protected:
    const CCmdMap* GetCmdMap() const override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A photo file dropped on the window opens as one named on the command
    // line does: same checks, messages and recent-file list.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // "Historique d'un dossier...": a folder dialog, then the history window of
    // the folder chosen.
    void OnFileHistory();

    // "Lire l'appareil branché...": the dialog that reads a camera itself.
    void OnFileCamera();

    // Help commands: the contents, the topic at hand, the context-help mode.
    void OnHelpFinder();
    void OnHelp();
    void OnContextHelp();

private:
    bool CreateToolBar();
    void NameModelButtons();
    void NameToolBarExtension();
    bool CreateStatusBar();
    void NameStatusPanes(std::optional<LockKeyState> state);
    void WatchMenusForHelpKey();
    QString TopicAtHand() const;
    void FitOuterSize();

    // Made after the window's other parts: a status bar measures text as soon
    // as it exists, and text waits for the font database. The frame owns it.
    CStatusBar* m_pStatusBar = nullptr;
    CToolBar m_toolBar;
    std::unique_ptr<ContextHelpMode> m_pHelpMode;
    std::unique_ptr<LockKeyWatcher> m_pLockKeyWatcher;
    bool m_bOuterSizeFitted = false;
};
