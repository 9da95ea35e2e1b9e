#pragma once

#include <QToolBar>

#include "ResourceTemplates.h"

class CFrameWnd;

// A toolbar built from a ToolBarTemplate: flat buttons cut from one strip of
// images, tooltip and status-bar prompt from the string table
// ("prompt\ntooltip"; no tooltip when the command has no string), movable,
// floatable and dockable on all four sides. Floating, it is a small tool
// window with a caption (the bar's name) and a close box that hides it, as
// the command that shows and hides the bar does; a double click on its
// caption, which asks the window manager to maximise it, docks it back.
class CToolBar : public QToolBar {
    Q_OBJECT
public:
    CToolBar();

    // Attaches the bar to the frame, docked at the top, under the child id
    // (the id of the command that shows and hides it).
    bool CreateEx(CFrameWnd* frame, int id = 59392);
    // Adds the buttons. False when the image strip cannot be loaded.
    bool LoadToolBar(const ToolBarTemplate& toolBar);

    int GetDlgCtrlID() const { return m_nID; }
    QAction* ActionForCommand(int id) const;

    // Shown as the user sees it: not hidden, and when floating, its window
    // on the screen (a window manager may leave it unmapped, as after a fast
    // drag out, while the widget counts as visible).
    bool IsShown() const;
    // Shows or hides it; showing maps a floating bar's window again.
    void Show(bool show);

protected:
    bool event(QEvent* event) override;

private:
    // Floating, not being dragged, and still without a caption.
    bool WantsCaption() const;
    void GiveCaption();
    void DockBack();

    CFrameWnd* m_pFrame = nullptr;
    int m_nID = 0;
};
