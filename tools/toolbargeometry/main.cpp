// Prints where the main window's toolbar puts the button of a camera model:
// the horizontal centre of the button, in pixels from the left edge of the
// window's client area, laid out from the toolbar's table as the program lays
// it out (see MainToolBarGeometry.h). For scripts that click the button:
//   QT_QPA_PLATFORM=offscreen obturon3-toolbar-geometry D70
#include <QApplication>
#include <QTextStream>

#include "CameraModels.h"
#include "MainToolBarGeometry.h"
#include "ModelCommands.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const CameraModel* model = argc == 2 ? CameraModelByName(argv[1]) : nullptr;
    const ModelCommand* command = model != nullptr ? ModelCommandByCode(model->code) : nullptr;
    if (command == nullptr) {
        QTextStream(stderr) << "usage: obturon3-toolbar-geometry <camera model, as D70>\n";
        return 2;
    }
    const int x = MainToolBarGeometry::ButtonCentreX(command->buttonId);
    if (x < 0) return 1;
    QTextStream(stdout) << x << '\n';
    return 0;
}
