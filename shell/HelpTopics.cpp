/*
 * Finds a help topic by climbing from a widget through its parents, trying the narrowest match
 * first: a command, then the bar or view around it, then the main window. Command topics come from
 * the id attached to a QAction, both for the item under the pointer and for the highlighted one.
 */
#include "HelpTopics.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPoint>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "CFrameWnd.h"
#include "CHelpEngine.h"
#include "CView.h"

namespace {

template <class T>
T* SelfOrAncestor(QWidget* widget) {
    // The climb ends at the first window, after testing it, so a dialog's widgets do not match
    // what lies behind it. A floating toolbar is a window too, but is climbed through.
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* found = qobject_cast<T*>(w)) return found;
        if (w->isWindow() && qobject_cast<QToolBar*>(w) == nullptr) break;
    }
    return nullptr;
}

QString ForActionCommand(const QAction* action) {
    // `action` is null when the point lies on no item or the button has no default action; id 0
    // means no command.
    const int id = CFrameWnd::CommandIdOf(action);
    return id != 0 ? HelpTopics::ForCommand(id) : QString();
}

QString ForMenuAt(QMenu* menu, const QPoint& globalPos) {
    return ForActionCommand(menu->actionAt(menu->mapFromGlobal(globalPos)));
}

}  // namespace

QString HelpTopics::ForCommand(int commandId) {
    return CHelpEngine::TopicForCommand(commandId);
}

QString HelpTopics::ForWidgetAt(QWidget* widget, const QPoint& globalPos) {
    if (widget == nullptr) return QString::fromLatin1(CHelpEngine::kMainWindowTopic);
    // An empty topic is returned as it is: falling through would give a general topic where
    // ContextHelpMode expects "pick again".
    if (auto* menu = SelfOrAncestor<QMenu>(widget)) return ForMenuAt(menu, globalPos);
    if (auto* button = qobject_cast<QToolButton*>(widget)) {
        const QString topic = ForActionCommand(button->defaultAction());
        if (!topic.isEmpty()) return topic;
    }
    if (SelfOrAncestor<QToolBar>(widget) != nullptr) {
        return QString::fromLatin1(CHelpEngine::kToolBarTopic);
    }
    if (SelfOrAncestor<QStatusBar>(widget) != nullptr) {
        return QString::fromLatin1(CHelpEngine::kStatusBarTopic);
    }
    if (SelfOrAncestor<CView>(widget) != nullptr) {
        return QString::fromLatin1(CHelpEngine::kViewTopic);
    }
    return QString::fromLatin1(CHelpEngine::kMainWindowTopic);
}

QMenu* HelpTopics::OpenMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QString HelpTopics::ForOpenMenu() {
    QMenu* menu = OpenMenu();
    return menu != nullptr ? ForActionCommand(menu->activeAction()) : QString();
}

void HelpTopics::CloseMenus() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        // A popup that refuses to close stays the active one, and the loop would never end.
        if (!popup->close()) break;
    }
}

bool HelpTopics::BelongsTo(const QWidget* widget, const QWidget* frame) {
    // Unlike SelfOrAncestor, this climb passes through windows. A null `widget` or `frame` gives
    // false.
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w == frame) return true;
    }
    return false;
}
