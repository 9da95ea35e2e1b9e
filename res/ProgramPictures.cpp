#include <QFile>

#include "ProgramResources.h"

// Outside any namespace, as Qt requires.
static void InitPictureResources() {
    Q_INIT_RESOURCE(obturon3);
    Q_INIT_RESOURCE(obturon3_icons);  // rendered from icons/obturon3.svg at build time
}

void ProgramResources::LoadPictures() {
    static const bool loaded = (InitPictureResources(), true);
    (void)loaded;
}

QIcon ProgramResources::ProgramIcon() {
    LoadPictures();
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString path = QStringLiteral(":/res/icons/obturon3-%1.png").arg(size);
        if (QFile::exists(path)) icon.addFile(path, QSize(size, size));
    }
    return icon;
}

QImage ProgramResources::ToolBarBitmap() {
    return QImage(QString::fromUtf8(MainToolBar().bitmapPath));
}

QImage ProgramResources::ToolBarImage() {
    QImage image = ToolBarBitmap().convertToFormat(QImage::Format_ARGB32);
    const QRgb background = 0xFF000000u | kToolBarBackground;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == background) line[x] = 0;
        }
    }
    return image;
}
