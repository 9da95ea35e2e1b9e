#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What a user can read in a window: its title, the texts of its visible
// widgets (labels, buttons, group boxes, every tab's title, every item of a
// combo box, line edits, tooltips) and the visible columns and rows of its
// lists with their headers. Access keys ('&') are taken out.
QStringList VisibleTexts(const QWidget* window);
// The same, shown tab after tab of each of its tab widgets, as a user who
// clicks every tab reads them.
QStringList VisibleTextsOfEveryTab(QWidget* window);

// The words and formats of English that may show in Qt's dialogs: English
// words ("Folder", "Printer", "Advanced"...), sizes ("6 bytes", "1.27 KiB")
// and dates ("14 Dec 2026 09:01:11", "12/14/26", "9:01 AM"). Paths (starting
// with '/') are left out. Returns what it found in `text`, empty when none.
QString EnglishIn(const QString& text);
