#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class CFrameWnd;
class QMouseEvent;
class QWidget;

// The context-help mode of the main window (Shift+F1): the status bar asks the
// user to pick something, the pointer becomes the help pointer, and the next
// click shows the help topic of what was clicked instead of acting on it.
// Clicks on the menu bar still open its menus, so that an item can be picked;
// Escape leaves the mode without help.
class ContextHelpMode : public QObject {
public:
    using ShowTopic = std::function<void(const QString& topic)>;

    ContextHelpMode(CFrameWnd* frame, ShowTopic showTopic);
    ~ContextHelpMode() override;

    void Enter();
    void Leave();
    bool IsActive() const { return m_bActive; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OnMousePress(QWidget* widget, const QMouseEvent& event);

    QPointer<CFrameWnd> m_pFrame;
    ShowTopic m_showTopic;
    bool m_bActive = false;
    bool m_bSwallowRelease = false;
};
