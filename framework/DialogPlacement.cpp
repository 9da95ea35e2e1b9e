#include "DialogPlacement.h"

#include <algorithm>

#include <QChildEvent>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

void DialogPlacement::OverOwner(QWidget* dialog) {
    if (dialog == nullptr ||
        dialog->findChild<DialogPlacement*>(QString(), Qt::FindDirectChildrenOnly)) {
        return;
    }
    dialog->installEventFilter(new DialogPlacement(dialog));
}

QPoint DialogPlacement::PositionOver(const QWidget* owner, QSize outer) {
    const QPoint corner = owner->geometry().topLeft();  // of the client area
    const QScreen* screen = owner->screen();
    if (screen == nullptr) return corner;
    const QRect area = screen->availableGeometry();
    const int x = std::max(std::min(corner.x(), area.right() + 1 - outer.width()), area.left());
    const int y = std::max(std::min(corner.y(), area.bottom() + 1 - outer.height()), area.top());
    return {x, y};
}

bool DialogPlacement::eventFilter(QObject* watched, QEvent* event) {
    auto* dialog = qobject_cast<QWidget*>(watched);
    if (dialog == nullptr) return false;
    if (event->type() == QEvent::ChildPolished) {
        // Dialogs of the dialog, made when first needed (polished before
        // their first show; when added, they are not yet whole).
        auto* child = qobject_cast<QDialog*>(static_cast<QChildEvent*>(event)->child());
        if (child != nullptr && qobject_cast<QMessageBox*>(child) == nullptr) OverOwner(child);
    } else if (event->type() == QEvent::Show && !event->spontaneous()) {
        const QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        if (owner != nullptr && owner->isVisible()) {
            // Before it is on screen: the window manager adds the owner's decorations.
            const QSize decorations = owner->frameGeometry().size() - owner->geometry().size();
            const QSize outer = dialog->size().expandedTo(dialog->sizeHint()) + decorations;
            // Qt places a window not yet on screen by its client area: its
            // frame then starts at the owner's client area.
            const QPoint titleOffset =
                owner->geometry().topLeft() - owner->frameGeometry().topLeft();
            dialog->move(PositionOver(owner, outer) + titleOffset);  // Qt then leaves it there
        }
    }
    return false;
}
