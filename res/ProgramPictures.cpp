/*
 * Turns the pictures compiled into the program into icons and toolbar images. Each function has
 * the Qt resources registered before it reads a path, directly or through MainToolBar().
 */
#include <QFile>
#include <QPixmap>
#include <QResource>
#include <cstring>

#include "ProgramResources.h"

// Outside any namespace, as Qt requires.
static void InitPictureResources() {
    Q_INIT_RESOURCE(obturon3);
    Q_INIT_RESOURCE(obturon3_icons);  // rendered from icons/obturon3.svg at build time
    Q_INIT_RESOURCE(obturon3_window_icon);
}

void ProgramResources::LoadPictures() {
    // The static's initialiser registers the resources on the first call only; later calls cost
    // nothing.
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

QIcon ProgramResources::WindowIcon() {
    LoadPictures();
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        const QResource pixels(QStringLiteral(":/res/icons/obturon3-%1.argb").arg(size));
        // Only raw pixels of the exact length pass, 16 * 16 * 4 = 1024 bytes for size 16. A
        // missing resource has size 0 and is skipped, which also keeps the copy below within the
        // image.
        if (pixels.compressionAlgorithm() != QResource::NoCompression ||
            pixels.size() != qint64(size) * size * 4) {
            continue;
        }
        // Copied into an image of its own: the resource's bytes need not be
        // aligned as an image's rows must.
        QImage image(size, size, QImage::Format_ARGB32);
        // One copy fills all rows because 32-bit pixels leave no padding between them.
        std::memcpy(image.bits(), pixels.data(), std::size_t(pixels.size()));
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QImage ProgramResources::ToolBarBitmap() {
    return QImage(QString::fromUtf8(MainToolBar().bitmapPath));
}

QImage ProgramResources::ToolBarImage() {
    // The loop below reads four bytes per pixel, so the strip must be in 32-bit form first.
    QImage image = ToolBarBitmap().convertToFormat(QImage::Format_ARGB32);
    const QRgb background = 0xFF000000u | kToolBarBackground;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Compares the whole value, 0xFFC0C0C0: a pixel of exactly this grey inside a picture
            // turns transparent too.
            if (line[x] == background) line[x] = 0;
        }
    }
    return image;
}
