// The history window as a module the desktop program loads only when a
// folder is opened: Qt Charts and what it brings are then never loaded at the
// program's start.

#include <QtGlobal>

#include "BodyHistoryWindow.h"

namespace {

// OBTURON3_HISTORY_HOLD_BEFORE=N holds the reading before photo N (counted
// from 0) until it is cancelled: lets the desktop tests cancel a reading at a
// known point instead of racing it. Unset, nothing is held.
FolderHistoryReader::BeforePhoto HeldReading() {
    bool ok = false;
    const qulonglong at = qEnvironmentVariable("OBTURON3_HISTORY_HOLD_BEFORE").toULongLong(&ok);
    if (!ok) return {};
    return [at](std::size_t index, const std::atomic<bool>& stop) {
        if (index == at) stop.wait(false);
    };
}

}  // namespace

extern "C" Q_DECL_EXPORT void obturon3_show_history(const QString& folder, QWidget* parent) {
    auto* window = new BodyHistoryWindow(folder, parent, HeldReading());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    // Over the main window, even when that one has just been shown.
    window->raise();
    window->activateWindow();
}
