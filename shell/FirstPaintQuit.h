#pragma once

#include <QObject>

class QWidget;

// For the start-up benchmark: when OBTURON3_QUIT_AFTER_FIRST_PAINT is set in
// the environment, the program ends right after the view's first paint.
class FirstPaintQuit : public QObject {
public:
    static constexpr const char* kEnvironmentVariable = "OBTURON3_QUIT_AFTER_FIRST_PAINT";

    // Watches `view` when the variable is set; the filter is owned by the view.
    static void InstallIfRequested(QWidget* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    bool m_bQuitPosted = false;
};
