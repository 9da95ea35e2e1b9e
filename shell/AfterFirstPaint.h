#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Start-up work that the window's first look does not need: it runs once the
// widget has painted on screen for the first time, from the event loop, so
// that the window comes up first.
class AfterFirstPaint : public QObject {
public:
    // Watches `widget` (which owns the watcher) and runs `work` after its
    // first paint on screen.
    static void Run(QWidget* widget, std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AfterFirstPaint(QWidget* widget, std::function<void()> work);

    std::function<void()> m_work;
};
