// The history window as a module the desktop program loads only when a
// folder is opened: Qt Charts and what it brings are then never loaded at the
// program's start.

#include <QtGlobal>

#include "BodyHistoryWindow.h"

extern "C" Q_DECL_EXPORT void obturon3_show_history(const QString& folder, QWidget* parent) {
    auto* window = new BodyHistoryWindow(folder, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    // Over the main window, even when that one has just been shown.
    window->raise();
    window->activateWindow();
}
