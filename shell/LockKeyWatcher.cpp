/*
 * Runs the callback from two filters on the application: a Qt one that sees lock key events, and a
 * native one, installed only when the indicator notifications were obtained. Both return false, so
 * the events go on to their receivers. The callback takes no argument: whoever gets it must read
 * the lock state itself.
 */
#include "LockKeyWatcher.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include "LockKeyState.h"

namespace {

bool IsLockKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock;
}

}  // namespace

LockKeyWatcher::LockKeyWatcher(std::function<void()> changed, QObject* parent)
    : QObject(parent), m_changed(std::move(changed)) {
    if (qGuiApp == nullptr) return;
    qGuiApp->installEventFilter(this);
    m_nXkbEventBase = LockKeyState::SelectIndicatorNotifications();
    if (WatchesDisplay()) qGuiApp->installNativeEventFilter(this);
}

LockKeyWatcher::~LockKeyWatcher() {
    // A watcher may outlive the application. The Qt filter needs no removal, since Qt forgets it
    // with the object.
    if (qGuiApp == nullptr) return;
    if (WatchesDisplay()) qGuiApp->removeNativeEventFilter(this);
}

bool LockKeyWatcher::eventFilter(QObject*, QEvent* event) {
    if (IsLockKey(event)) m_changed();
    return false;
}

bool LockKeyWatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || message == nullptr) return false;
    const auto* event = static_cast<const unsigned char*>(message);
    if (LockKeyState::IsIndicatorNotification(event, m_nXkbEventBase)) m_changed();
    return false;
}
