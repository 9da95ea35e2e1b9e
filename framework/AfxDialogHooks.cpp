#include "AfxDialogHooks.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPixmapCache>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QTreeView>

#include "AfxIds.h"
#include "CStringTable.h"
#include "DialogPlacement.h"
#include "LocaleFileListModel.h"
#include "NameOnlyIconProvider.h"
#include "TypedPathFileDialog.h"

namespace {

constexpr int kOpenDialogWidth = 760;
constexpr int kOpenDialogHeight = 440;

AfxDialogHooks::OpenFileHook& OpenHook() {
    static AfxDialogHooks::OpenFileHook hook;
    return hook;
}

AfxDialogHooks::PrintDialogHook& PrintHook() {
    static AfxDialogHooks::PrintDialogHook hook;
    return hook;
}

// One icon provider for the process: every dialog then shows the same icon
// objects, drawn once, where a provider of its own would draw them anew. It
// goes with the application.
NameOnlyIconProvider* SharedIconProvider() {
    struct Holder : QObject {
        using QObject::QObject;
        NameOnlyIconProvider provider;
    };
    static QPointer<Holder> holder;
    if (holder.isNull()) holder = new Holder(QCoreApplication::instance());
    return &holder->provider;
}

QString& LastOpenFolder() {
    static QString folder;
    return folder;
}

// Room for the name and the three columns ("Taille", "Type", "Dernière
// modification") with a French date, on any screen that can hold it.
void MakeRoomForColumns(QFileDialog& dialog) {
    dialog.setViewMode(QFileDialog::Detail);
    QSize size = dialog.sizeHint().expandedTo(QSize(kOpenDialogWidth, kOpenDialogHeight));
    if (const QScreen* screen = dialog.screen()) {
        size = size.boundedTo(screen->availableGeometry().size());
    }
    dialog.resize(size);
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        for (int column = 1; column < list->header()->count(); ++column) {
            list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }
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
    KeepQtSettingsAway();
    TypedPathFileDialog dialog(owner, AfxLoadString(AFX_IDS_OPENFILE));
    dialog.setIconProvider(SharedIconProvider());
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
    if (!LastOpenFolder().isEmpty()) dialog.setDirectory(LastOpenFolder());
    MakeRoomForColumns(dialog);
    DialogPlacement::OverOwner(&dialog);
    const QString path = dialog.exec() == QDialog::Accepted ? dialog.ChosenPath() : QString();
    // Qt's style makes new icons for the buttons of each dialog, and Qt's
    // pixmap cache would keep the drawings of every dialog (up to 10 MB).
    QPixmapCache::clear();
    return path;
}

void AfxDialogHooks::SetOpenFolder(const QString& folder) {
    LastOpenFolder() = folder;
}

QString AfxDialogHooks::OpenFolder() {
    return LastOpenFolder();
}

bool AfxDialogHooks::DefaultPrintDialog(QPrinter& printer, QWidget* owner) {
    KeepQtSettingsAway();  // its "print to file" button opens a file dialog
    QPrintDialog dialog(&printer, owner);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    DialogPlacement::OverOwner(&dialog);  // and its "Propriétés"
    return dialog.exec() == QDialog::Accepted;
}

// Qt's file dialog keeps the folders it visited, its sizes and view mode in
// Qt's own settings (QtProject.conf among the user's settings). This program
// keeps nothing but its profile: Qt's settings are pointed at a folder that
// can never exist, since /dev/null is no folder, so the dialog reads none and
// its save fails without a word.
void AfxDialogHooks::KeepQtSettingsAway() {
    const QString nowhere = QStringLiteral("/dev/null/qt-settings");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, nowhere);
        QSettings::setPath(format, QSettings::SystemScope, nowhere);
    }
}
