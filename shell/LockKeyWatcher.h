#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <functional>

// Tells when the lock keys may have changed, without polling: a Caps Lock,
// Num Lock or Scroll Lock key pressed or released in any window of the
// program, and, under X11, the keyboard's indicator state changed by any
// program on the display (Xkb indicator notifications, which reach every
// client that asks for them, focused or not).
class LockKeyWatcher : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit LockKeyWatcher(std::function<void()> changed, QObject* parent = nullptr);
    ~LockKeyWatcher() override;

    // True when the display's notifications were asked for (X11 only).
    bool WatchesDisplay() const { return m_nXkbEventBase >= 0; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_changed;
    int m_nXkbEventBase = -1;
};
