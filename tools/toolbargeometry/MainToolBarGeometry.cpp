/*
 * Builds a temporary toolbar from the program's table, lets Qt lay it out and reads back one
 * button's centre. It creates widgets, so a QApplication must exist first.
 */
#include "MainToolBarGeometry.h"

#include <QAction>
#include <QToolBar>

#include "ProgramResources.h"

namespace MainToolBarGeometry {

int ButtonCentreX(int commandId) {
    const ToolBarTemplate& table = ProgramResources::MainToolBar();
    // As CToolBar builds it: movable (a gripper), icon-only buttons of a fixed size.
    QToolBar bar;
    bar.setMovable(true);
    bar.setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar.setIconSize(QSize(table.imageWidth, table.imageHeight));
    QAction* wanted = nullptr;
    for (const int id : table.buttons) {
        if (id == 0) {
            bar.addSeparator();
            continue;
        }
        QAction* action = bar.addAction(QString());
        bar.widgetForAction(action)->setFixedSize(table.buttonWidth, table.buttonHeight);
        // Should an id occur twice, the last button wins.
        if (id == commandId) wanted = action;
    }
    if (wanted == nullptr) return -1;
    // Sizing and showing the bar come before the geometry is read, since the layout sets the
    // positions.
    bar.adjustSize();
    bar.show();
    return bar.widgetForAction(wanted)->geometry().center().x();
}

}  // namespace MainToolBarGeometry
