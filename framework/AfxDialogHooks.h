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
    static QString DefaultOpenFileDialog(QWidget* owner);
    static bool DefaultPrintDialog(QPrinter& printer, QWidget* owner);
};
