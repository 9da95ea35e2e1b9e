#include "FolderHistory.h"

#include <QFile>
#include <QFileDialog>
#include <QLibrary>

#include <optional>
#include <string>

#include "AfxDialogHooks.h"
#include "CMessageBox.h"
#include "ProgramFolder.h"

namespace FolderHistory {
namespace {

using ShowHistory = void (*)(const QString& folder, QWidget* parent);

QString& ModuleFile() {
    static QString file;
    return file;
}

// The module's place relative to the program's own folder, the same in the
// build tree and once installed; nothing when that folder cannot be known
// (the name the program was started under would let its caller choose the
// module).
std::optional<QString> InstalledModuleFile() {
    const std::optional<std::string> folder = ProgramFolder();
    if (!folder) return std::nullopt;
    return QFile::decodeName(folder->c_str()) + QStringLiteral(OBTURON3_HISTORY_MODULE);
}

bool SayNotShown(const QString& why) {
    AfxMessageBox(
        QStringLiteral("Impossible d'afficher l'historique des déclenchements :\n%1").arg(why));
    return false;
}

FolderChooser& Chooser() {
    static FolderChooser chooser;
    return chooser;
}

QString FolderDialog(QWidget* parent) {
    AfxDialogHooks::KeepQtSettingsAway();
    QFileDialog dialog(parent, QStringLiteral("Historique d'un dossier"),
                       AfxDialogHooks::OpenFolder());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly |
                      QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Choisir"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Annuler"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dossier :"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

QString ChooseFolder(QWidget* parent) {
    return Chooser() ? Chooser()(parent) : FolderDialog(parent);
}

void SetFolderChooser(FolderChooser chooser) {
    Chooser() = std::move(chooser);
}

bool Open(const QString& folder, QWidget* parent) {
    static ShowHistory show = nullptr;
    if (show == nullptr) {
        const std::optional<QString> file =
            ModuleFile().isEmpty() ? InstalledModuleFile() : ModuleFile();
        if (!file) {
            return SayNotShown(QStringLiteral(
                "le dossier du programme est introuvable (/proc/self/exe illisible)."));
        }
        // Never unloaded: its windows may be open until the program ends.
        QLibrary module(*file);
        // A module that does not fit this program fails here, not at its call.
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        show = reinterpret_cast<ShowHistory>(module.resolve("obturon3_show_history"));
        if (show == nullptr) return SayNotShown(module.errorString());
    }
    show(folder, parent);
    return true;
}

void SetModuleFile(const QString& path) {
    ModuleFile() = path;
}

}  // namespace FolderHistory
