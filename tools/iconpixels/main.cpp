// Writes a picture's pixels as the program reads them at start-up, with
// nothing left to decode: ARGB32 (not premultiplied, as a PNG decodes), row
// after row, in the build machine's byte order.
//   obturon3-iconpixels <picture> <pixels file>
#include <QFile>
#include <QImage>
#include <QTextStream>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        QTextStream(stderr) << "usage: obturon3-iconpixels <picture> <pixels file>\n";
        return 2;
    }
    const QImage image =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
        QTextStream(stderr) << "cannot read " << argv[1] << '\n';
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream(stderr) << "cannot write " << argv[2] << '\n';
        return 1;
    }
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const char*>(image.constScanLine(y));
        if (out.write(row, rowBytes) != rowBytes) return 1;
    }
    return out.flush() ? 0 : 1;
}
