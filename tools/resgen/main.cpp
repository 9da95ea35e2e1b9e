// Writes the toolbar strip and the program icon into the resource folder:
//   obturon3-resgen <res folder>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include "IconPainter.h"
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
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: obturon3-resgen <res folder>\n";
        return 2;
    }
    const QDir res(QString::fromLocal8Bit(argv[1]));
    if (!res.exists() || !res.mkpath("icons")) {
        QTextStream(stderr) << "no folder " << res.path() << '\n';
        return 2;
    }

    bool ok =
        Save(Vga16Palette::ToIndexed(ToolBarPainter::PaintStrip()), res.filePath("toolbar.png"));
    ok = Save(IconPainter::Paint(32), res.filePath("obturon3.png")) && ok;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        ok = Save(IconPainter::Paint(size),
                  res.filePath(QString("icons/obturon3-%1.png").arg(size))) &&
             ok;
    }
    return ok ? 0 : 1;
}
