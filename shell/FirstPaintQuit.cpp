#include "FirstPaintQuit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

void FirstPaintQuit::InstallIfRequested(QWidget* view) {
    if (view == nullptr || !qEnvironmentVariableIsSet(kEnvironmentVariable)) return;
    view->installEventFilter(new FirstPaintQuit(view));
}

bool FirstPaintQuit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint || m_bQuitPosted) return false;
    // A paint before the window is on screen only fills the backing store.
    const QWindow* window = static_cast<QWidget*>(watched)->window()->windowHandle();
    if (window == nullptr || !window->isExposed()) return false;
    // The filter sees the paint before it is done: the queued quit runs after it.
    m_bQuitPosted = true;
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return false;
}
