#pragma once

#include <QString>

class HelpWindow;
class QWidget;

// The program's help: one French HTML document shipped with the program and
// shown in a help window of its own (HelpWindow, one instance, not modal).
//
// The document is named after the program file with the extension ".html"
// (viewer.html for a program file "viewer"). It is looked for next to the
// program first, then in the program's installed data folder
// <prefix>/share/<data folder name>/ (see SetDataFolderName).
//
// Topics are anchors of the document:
//   "contents"   the table of contents at the top of the document
//   "main"       the main window as a whole
//   "view"       the result area, where the reading is shown
//   "toolbar"    the toolbar
//   "statusbar"  the status bar
//   "cmd-<id>"   the command whose identifier is <id> in decimal, e.g.
//                "cmd-57601" for open: see TopicForCommand. Every command of the menus, toolbar and
//                keys has one.
class CHelpEngine {
public:
    static constexpr const char* kContentsTopic = "contents";
    static constexpr const char* kMainWindowTopic = "main";
    static constexpr const char* kViewTopic = "view";
    static constexpr const char* kToolBarTopic = "toolbar";
    static constexpr const char* kStatusBarTopic = "statusbar";

    // Shows the table of contents. False when the document cannot be found
    // or shown; the caller then says that help could not be started.
    static bool ShowContents(QWidget* owner);

    // Shows a topic; a topic the document does not have shows the contents.
    // False as for ShowContents.
    static bool ShowTopic(QWidget* owner, const QString& topicId);

    static QString TopicForCommand(int commandId);

    // The document that would be shown, or an empty string when none exists.
    static QString DocumentPath();

    // The folder under <prefix>/share where the program installs its
    // document; by default the program file's name.
    static void SetDataFolderName(const QString& name);

    // Makes the engine use this document instead of looking for one (for
    // tests); an empty path restores the search.
    static void SetDocumentPath(const QString& path);

    // The help window once made, else nullptr.
    static HelpWindow* Window();

private:
    static HelpWindow* WindowFor(QWidget* owner, const QString& documentPath);
};
