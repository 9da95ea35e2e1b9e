#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <functional>

class QDialog;

// Acts on the next modal box as soon as it is up and active, from inside its
// event loop, so that a test never waits on a box. A box still up a few
// seconds after the action is ended with kStuckCode, which makes the test fail
// instead of hang.
class ModalDriver {
public:
    static constexpr int kStuckCode = 99;
    using Action = std::function<void(QDialog&)>;

    explicit ModalDriver(Action action);
    ~ModalDriver();

    bool Acted() const { return m_acted; }

    // Common actions.
    static void PressEnter(QDialog& box);
    static void PressEscape(QDialog& box);
    static void ClickButton(QDialog& box, int controlId);
    static void CloseBox(QDialog& box);

private:
    void Poll();

    Action m_action;
    QTimer m_timer;
    QElapsedTimer m_since;
    QPointer<QDialog> m_box;
    bool m_acted = false;
};
