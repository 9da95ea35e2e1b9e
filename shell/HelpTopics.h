#pragma once

#include <QString>

class QMenu;
class QPoint;
class QWidget;

// Which help topic (an anchor of the help document, see CHelpEngine) belongs
// to what the user points at in the main window.
class HelpTopics {
public:
    // The topic of the command of a menu item or button, "cmd-<id>".
    static QString ForCommand(int commandId);

    // The topic of what stands at `globalPos` in `widget`: the command of a
    // menu item or toolbar button, the toolbar, the status bar, the view, else
    // the main window. Empty over a menu separator or a menu's frame.
    static QString ForWidgetAt(QWidget* widget, const QPoint& globalPos);

    // The topic of the highlighted item of the open popup menu, empty when no
    // menu is open or no item with a command is highlighted.
    static QString ForOpenMenu();

    // The open popup menu, or nullptr.
    static QMenu* OpenMenu();
    // Closes the open popup menus.
    static void CloseMenus();

    // Whether `widget` is part of `frame`: its menus and a floating toolbar
    // included, though they are windows of their own.
    static bool BelongsTo(const QWidget* widget, const QWidget* frame);
};
