// obturon3-chart FILE: draws into FILE (.png or .svg) the count of each
// camera body over time, read on standard input as obturon3-report --chart
// writes it: the most used bodies, when there are too many to read. Needs no
// display.

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>

#include "BodyChartPicture.h"
#include "ChartBodies.h"

namespace {

constexpr int kFailed = 2;

int Fail(const QString& message) {
    std::fprintf(stderr, "obturon3-chart : %s\n", message.toLocal8Bit().constData());
    return kFailed;
}

// Draws offscreen, display or not: the program shows no window (and Qt's
// offscreen platform would still open the X display named, and fail when it
// cannot). Reads the camera's clock times as they are, with no time zone.
void PrepareEnvironment() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("TZ", "UTC");
}

// Qt's own notes (such as a missing runtime folder offscreen) would reach the
// report's user on standard error; this program says itself what went wrong.
void DropQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "obturon3-chart : %s\n", message.toLocal8Bit().constData());
    }
}

QList<std::uint64_t> PhotosOf(const QList<ChartBody>& bodies) {
    QList<std::uint64_t> photos;
    for (const ChartBody& body : bodies) photos.append(body.photos);
    return photos;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage : obturon3-chart FICHIER.png|FICHIER.svg < courbes\n", stderr);
        return kFailed;
    }
    PrepareEnvironment();
    qInstallMessageHandler(DropQtNotes);
    QApplication application(argc, argv);
    const QString path = QFile::decodeName(argv[1]);

    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) return Fail(QStringLiteral("entrée illisible"));
    const std::optional<QList<ChartBody>> bodies = ReadChartBodies(input.readAll());
    if (!bodies) return Fail(QStringLiteral("courbes illisibles sur l'entrée standard"));
    QList<ChartBody> shown;
    for (const qsizetype index : MostUsed(PhotosOf(*bodies), kMostChartedBodies)) {
        shown.append((*bodies)[index]);
    }
    const QString title = ChartTitle(shown.size(), bodies->size(), ChartChoice::MostUsed);
    if (!BodyChartPicture(shown, title).Save(path)) {
        return Fail(QStringLiteral("impossible d'écrire %1").arg(path));
    }
    return EXIT_SUCCESS;
}
