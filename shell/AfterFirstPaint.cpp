#include "AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

AfterFirstPaint::AfterFirstPaint(QWidget* widget, std::function<void()> work)
    : QObject(widget), m_work(std::move(work)) {}

void AfterFirstPaint::Run(QWidget* widget, std::function<void()> work) {
    widget->installEventFilter(new AfterFirstPaint(widget, std::move(work)));
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint || !m_work) return false;
    // A paint before the window is on screen only fills the backing store.
    const QWindow* window = static_cast<QWidget*>(watched)->window()->windowHandle();
    if (window == nullptr || !window->isExposed()) return false;
    // The filter sees the paint before it is done: the queued work runs after it.
    QTimer::singleShot(0, parent(), std::move(m_work));
    m_work = nullptr;
    deleteLater();
    return false;
}
