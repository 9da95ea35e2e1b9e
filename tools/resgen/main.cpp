// Writes the toolbar strip, toolbar.png, into the folder given (the program
// icon is drawn in res/icons/obturon3.svg and rendered by the build):
//   obturon3-resgen <folder>
// Images only: no application object, no window system.
#include <QDir>
#include <QTextStream>

#include "ToolBarPainter.h"
#include "Vga16Palette.h"

namespace {

bool Save(const QImage& image, const QString& path) {
    if (image.save(path, "PNG")) {
        QTextStream(stdout) << path << '\n';
        return true;
    }
    QTextStream(stderr) << "cannot write " << path << '\n';
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        QTextStream(stderr) << "usage: obturon3-resgen <folder>\n";
        return 2;
    }
    const QDir res(QString::fromLocal8Bit(argv[1]));
    if (!res.exists()) {
        QTextStream(stderr) << "no folder " << res.path() << '\n';
        return 2;
    }

    const bool ok =
        Save(Vga16Palette::ToIndexed(ToolBarPainter::PaintStrip()), res.filePath("toolbar.png"));
    return ok ? 0 : 1;
}
