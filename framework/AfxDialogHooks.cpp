#include "AfxDialogHooks.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "AfxIds.h"
#include "CStringTable.h"
#include "DialogPlacement.h"
#include "LocaleFileListModel.h"

namespace {

AfxDialogHooks::OpenFileHook& OpenHook() {
    static AfxDialogHooks::OpenFileHook hook;
    return hook;
}

AfxDialogHooks::PrintDialogHook& PrintHook() {
    static AfxDialogHooks::PrintDialogHook hook;
    return hook;
}

}  // namespace

QString AfxDialogHooks::RunOpenFileDialog(QWidget* owner) {
    return OpenHook() ? OpenHook()(owner) : DefaultOpenFileDialog(owner);
}

bool AfxDialogHooks::RunPrintDialog(QPrinter& printer, QWidget* owner) {
    return PrintHook() ? PrintHook()(printer, owner) : DefaultPrintDialog(printer, owner);
}

AfxDialogHooks::OpenFileHook AfxDialogHooks::SetOpenFileHook(OpenFileHook hook) {
    OpenFileHook previous = std::move(OpenHook());
    OpenHook() = std::move(hook);
    return previous;
}

AfxDialogHooks::PrintDialogHook AfxDialogHooks::SetPrintDialogHook(PrintDialogHook hook) {
    PrintDialogHook previous = std::move(PrintHook());
    PrintHook() = std::move(hook);
    return previous;
}

QString AfxDialogHooks::DefaultOpenFileDialog(QWidget* owner) {
    QFileDialog dialog(owner, AfxLoadString(AFX_IDS_OPENFILE));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt takes the patterns from the last parenthesis group and hides only
    // that group: the label reads "Tous les fichiers (*.*)" while "*" lists
    // every file, names without a dot included.
    dialog.setNameFilter(AfxLoadString(AFX_IDS_ALLFILTER) + QStringLiteral(" (*)"));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The program never writes: no renaming or new folders from the dialog.
    dialog.setOption(QFileDialog::ReadOnly);
    // Sizes and dates of the list in French, whatever the system's locale.
    dialog.setProxyModel(new LocaleFileListModel(&dialog));
    DialogPlacement::OverOwner(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

bool AfxDialogHooks::DefaultPrintDialog(QPrinter& printer, QWidget* owner) {
    QPrintDialog dialog(&printer, owner);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    DialogPlacement::OverOwner(&dialog);  // and its "Propriétés"
    return dialog.exec() == QDialog::Accepted;
}
