/*
 * Exposes a QAction shown in a QMenu to Qt's accessibility layer, splitting the action's text at
 * its first tab. Install registers a factory, which takes only actions with a tab and a menu among
 * their associated objects and leaves the others to Qt. The interface owns neither object: either
 * may be deleted while a client still holds it, so methods check the guarded pointers before they
 * use them.
 */
#include "MenuItemAccessible.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace {

QAccessibleInterface* MakeMenuItemAccessible(const QString& className, QObject* object) {
    // Qt tries the names of an object's base classes too, so a subclass of QAction also gets here,
    // and the cast holds for both.
    if (className != QLatin1String("QAction")) return nullptr;
    auto* action = static_cast<QAction*>(object);
    if (!action->text().contains(QChar('\t'))) return nullptr;  // Qt's own reads it well
    // The first menu found wins: an action placed in several menus reports its position and state
    // from that one.
    for (QObject* associated : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(associated)) {
            return new MenuItemAccessible(menu, action);
        }
    }
    return nullptr;
}

// A doubled '&' is a literal one, so it is parked as \x01 while the single ones go: "&A && B"
// becomes "&A \x01 B", then "A \x01 B", then "A & B".
QString WithoutMnemonic(QString text) {
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QChar('&'))
        .replace(QChar('\x01'), QChar('&'));
}

}  // namespace

MenuItemAccessible::MenuItemAccessible(QMenu* menu, QAction* action)
    : m_menu(menu), m_action(action) {}

void MenuItemAccessible::Install() {
    static const bool installed = [] {
        QAccessible::installFactory(MakeMenuItemAccessible);
        return true;
    }();
    (void)installed;
}

bool MenuItemAccessible::isValid() const {
    return !m_menu.isNull() && !m_action.isNull();
}

QObject* MenuItemAccessible::object() const {
    return m_action;
}

QWindow* MenuItemAccessible::window() const {
    return m_menu ? m_menu->windowHandle() : nullptr;
}

QAccessibleInterface* MenuItemAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(m_menu);
}

QAccessibleInterface* MenuItemAccessible::child(int) const {
    return nullptr;
}

int MenuItemAccessible::childCount() const {
    return 0;
}

int MenuItemAccessible::indexOfChild(const QAccessibleInterface*) const {
    return -1;
}

QAccessibleInterface* MenuItemAccessible::childAt(int, int) const {
    return nullptr;
}

QString MenuItemAccessible::text(QAccessible::Text kind) const {
    if (!isValid()) return {};
    const QString text = m_action->text();
    // In "&Ouvrir...\tCtrl+O" the tab is at 10: the name comes from the first 10 characters, the
    // accelerator from 11 on.
    const qsizetype tab = text.indexOf(QChar('\t'));
    switch (kind) {
        case QAccessible::Name:
            return WithoutMnemonic(text.left(tab));
        case QAccessible::Accelerator:
            return text.mid(tab + 1);
        case QAccessible::Description:
            return m_action->statusTip();
        default:
            return {};
    }
}

void MenuItemAccessible::setText(QAccessible::Text, const QString&) {}

QRect MenuItemAccessible::rect() const {
    if (!isValid()) return {};
    // actionGeometry is relative to the menu, while accessibility clients expect screen
    // coordinates.
    const QRect local = m_menu->actionGeometry(m_action);
    return QRect(m_menu->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role MenuItemAccessible::role() const {
    return QAccessible::MenuItem;
}

QAccessible::State MenuItemAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) return state;
    state.focusable = true;
    state.disabled = !m_action->isEnabled();
    state.invisible = !m_action->isVisible() || !m_menu->isVisible();
    // An action is no widget and cannot hold the focus, so the menu's highlighted item stands for
    // it.
    state.focused = m_menu->activeAction() == m_action;
    state.checkable = m_action->isCheckable();
    state.checked = m_action->isChecked();
    return state;
}

void* MenuItemAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The caller gets a void*, so the cast must select the action base here: with two bases, its
    // address differs from that of the object.
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList MenuItemAccessible::actionNames() const {
    return {pressAction()};
}

void MenuItemAccessible::doAction(const QString& actionName) {
    if (!isValid() || actionName != pressAction() || !m_action->isEnabled()) return;
    // trigger() runs directly connected slots before it returns; hiding first keeps the menu from
    // staying open meanwhile.
    m_menu->hide();
    m_action->trigger();
}

// Both keys: the access key of its name (Alt+O) and the shortcut (Ctrl+O).
QStringList MenuItemAccessible::keyBindingsForAction(const QString& actionName) const {
    if (!isValid() || actionName != pressAction()) return {};
    QStringList keys;
    const QKeySequence mnemonic = QKeySequence::mnemonic(m_action->text());
    if (!mnemonic.isEmpty()) keys << mnemonic.toString();
    keys << text(QAccessible::Accelerator);
    return keys;
}
