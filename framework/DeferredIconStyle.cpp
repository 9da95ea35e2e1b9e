#include "DeferredIconStyle.h"

#include <QApplication>
#include <QPointer>
#include <QStyleOption>

#include "DeferredIconEngine.h"

// The arrows depend only on the layout direction: that much of the option is
// kept for when the icon is made (the widget may be gone by then).
QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                      const QWidget* widget) const {
    if (standardIcon != SP_ToolBarHorizontalExtensionButton &&
        standardIcon != SP_ToolBarVerticalExtensionButton) {
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
    QStyleOption direction;
    direction.direction =
        option != nullptr ? option->direction : QGuiApplication::layoutDirection();
    QPointer<QStyle> base(baseStyle());
    return QIcon(new DeferredIconEngine([base, standardIcon, direction] {
        QStyle* style = base != nullptr ? base.data() : QApplication::style();
        return style->standardIcon(standardIcon, &direction, nullptr);
    }));
}
