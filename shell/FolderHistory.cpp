#include "FolderHistory.h"

#include <QCoreApplication>
#include <QLibrary>

#include "CMessageBox.h"

namespace FolderHistory {
namespace {

using ShowHistory = void (*)(const QString& folder, QWidget* parent);

QString& ModuleFile() {
    static QString file;
    return file;
}

// The module's place relative to the program's folder, the same in the build
// tree and once installed.
QString InstalledModuleFile() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/" OBTURON3_HISTORY_MODULE);
}

}  // namespace

bool Open(const QString& folder, QWidget* parent) {
    static ShowHistory show = nullptr;
    if (show == nullptr) {
        // Never unloaded: its windows may be open until the program ends.
        QLibrary module(ModuleFile().isEmpty() ? InstalledModuleFile() : ModuleFile());
        // A module that does not fit this program fails here, not at its call.
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        show = reinterpret_cast<ShowHistory>(module.resolve("obturon3_show_history"));
        if (show == nullptr) {
            AfxMessageBox(
                QStringLiteral("Impossible d'afficher l'historique des déclenchements :\n%1")
                    .arg(module.errorString()));
            return false;
        }
    }
    show(folder, parent);
    return true;
}

void SetModuleFile(const QString& path) {
    ModuleFile() = path;
}

}  // namespace FolderHistory
