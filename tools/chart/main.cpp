// obturon3-chart FILE: draws into FILE (.png or .svg) the count of each
// camera body over time, read on standard input as obturon3-report --chart
// writes it. Needs no display, and writes nothing but FILE.

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>

#include "BodyChartPicture.h"
#include "ChartBodies.h"
#include "ChartFile.h"
#include "PrivateRuntimeFolder.h"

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage : obturon3-chart FICHIER.png|FICHIER.svg < courbes\n", stderr);
        return kFailed;
    }
    // The file's name is taken before Qt sees the arguments, and Qt sees none
    // of them: a name such as "-style=x.png" is a file like any other.
    const QString path = QFile::decodeName(argv[1]);
    int qtArgumentCount = 1;
    PrepareEnvironment();
    const PrivateRuntimeFolder runtimeFolder;  // outlives the application
    qInstallMessageHandler(DropQtNotes);
    QApplication application(qtArgumentCount, argv);

    if (const std::optional<QString> refusal = RefusalOf(path)) return Fail(*refusal);
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) return Fail(QStringLiteral("entrée illisible"));
    const std::optional<QList<ChartBody>> bodies = ReadChartBodies(input.readAll());
    if (!bodies) return Fail(QStringLiteral("courbes illisibles sur l'entrée standard"));
    if (!WriteChartFile(path, BodyChartPicture(*bodies))) {
        return Fail(QStringLiteral("impossible d'écrire %1").arg(path));
    }
    return EXIT_SUCCESS;
}
