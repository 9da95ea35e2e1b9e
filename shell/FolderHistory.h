#pragma once

#include <QString>

class QWidget;

// A folder opened (dropped on the window or named on the command line) shows
// the "Historique des déclenchements" window of its photos' bodies. That
// window lives in a module loaded the first time it is needed, so that the
// program's start never loads what it draws with (Qt Charts).
namespace FolderHistory {

// Opens the window of `folder`, owned by `parent`. When the module cannot be
// loaded, says so in a box and returns false.
bool Open(const QString& folder, QWidget* parent);

// Loads the module from `path` instead of its place beside the program: for
// tests that run the program inside their own process.
void SetModuleFile(const QString& path);

}  // namespace FolderHistory
