#pragma once

#include <QString>
#include <functional>

class QWidget;

// A folder opened (dropped on the window or named on the command line) shows
// the "Historique des déclenchements" window of its photos' bodies. That
// window lives in a module loaded the first time it is needed, so that the
// program's start never loads what it draws with (Qt Charts).
namespace FolderHistory {

// Opens the window of `folder`, owned by `parent`. When the module cannot be
// loaded, says so in a box and returns false.
bool Open(const QString& folder, QWidget* parent);

// Asks for a folder in the folder dialog "Historique d'un dossier" (over
// `parent`, starting in the folder of the last photo opened); empty when
// cancelled.
QString ChooseFolder(QWidget* parent);

// Replaces the folder dialog (for tests: a dialog must never wait for them);
// an empty chooser brings the dialog back.
using FolderChooser = std::function<QString(QWidget* parent)>;
void SetFolderChooser(FolderChooser chooser);

// Loads the module from `path` instead of its place beside the program: for
// tests that run the program inside their own process.
void SetModuleFile(const QString& path);

}  // namespace FolderHistory
