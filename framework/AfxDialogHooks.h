#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

// The framework's own modal dialogs (open file, print), replaceable so that
// tests never block on them.
class AfxDialogHooks {
public:
    // Returns the chosen path, or an empty text on Cancel.
    using OpenFileHook = std::function<QString(QWidget* owner)>;
    // Returns true when the user accepted; the printer is set up accordingly.
    using PrintDialogHook = std::function<bool(QPrinter& printer, QWidget* owner)>;

    static QString RunOpenFileDialog(QWidget* owner);
    static bool RunPrintDialog(QPrinter& printer, QWidget* owner);

    // Empty hooks restore the real dialogs. Return the previous hooks.
    static OpenFileHook SetOpenFileHook(OpenFileHook hook);
    static PrintDialogHook SetPrintDialogHook(PrintDialogHook hook);

    // The real dialogs: "Ouvrir" with the single filter "Tous les fichiers
    // (*.*)" listing every file, and Qt's print dialog.
    // The open dialog shows the folder of the last file opened in this run
    // (kept in memory only), wide enough for its columns.
    static QString DefaultOpenFileDialog(QWidget* owner);
    // The folder the next open dialog shows; the framework sets it at each
    // successful open, however the file was named.
    static void SetOpenFolder(const QString& folder);
    static QString OpenFolder();
    static bool DefaultPrintDialog(QPrinter& printer, QWidget* owner);

    // Qt's file dialogs keep the folders they visited in Qt's own settings:
    // called before any file dialog opens, so that they read and write none.
    static void KeepQtSettingsAway();
};
