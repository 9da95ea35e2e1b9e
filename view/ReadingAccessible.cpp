/*
 * Registers a factory through which Qt wraps the view in a static-text interface, whose name is
 * asked of the view at each query.
 */
#include "ReadingAccessible.h"

#include "CObturon3View.h"

namespace {

QAccessibleInterface* MakeReadingAccessible(const QString& className, QObject* object) {
    // This match makes the cast below valid; null leaves other classes to Qt's other factories.
    if (className != QLatin1String("CObturon3View")) return nullptr;
    return new ReadingAccessible(static_cast<CObturon3View*>(object));
}

}  // namespace

ReadingAccessible::ReadingAccessible(CObturon3View* view)
    : QAccessibleWidget(view, QAccessible::StaticText) {}

const CObturon3View* ReadingAccessible::View() const {
    return static_cast<const CObturon3View*>(widget());
}

QString ReadingAccessible::text(QAccessible::Text kind) const {
    switch (kind) {
        case QAccessible::Name: {
            const QString spoken = View()->SpokenText();
            return spoken.isEmpty() ? QStringLiteral("Aucune lecture affichée") : spoken;
        }
        case QAccessible::Description:
            return QStringLiteral("Nombre de déclenchements de l'obturateur");
        default:
            return QAccessibleWidget::text(kind);
    }
}

void ReadingAccessible::Install() {
    // The static's initializer runs once, so repeated calls never register a second factory.
    static const bool installed = [] {
        QAccessible::installFactory(MakeReadingAccessible);
        return true;
    }();
    (void)installed;
}
