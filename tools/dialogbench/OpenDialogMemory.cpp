// open-dialog-memory [OPENS] [WARMUP]: shows the program's open dialog (the
// real one, in French) WARMUP times (default 20), then OPENS times
// (default 500); each time it goes to the other of two folders of 60 files,
// waits until the folder is listed, then cancels. Prints the resident
// memory and the heap in use after the warm-up and at the end, and what the
// opens added, then the heap once Qt's pixmap cache is emptied, and whether
// Qt wrote its own settings file.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "AfxDialogHooks.h"
#include "CWinApp.h"
#include "MemoryFigures.h"
#include "ProgramResources.h"

namespace {

constexpr int kFiles = 60;

void MakeFiles(const QDir& folder) {
    for (int i = 0; i < kFiles; ++i) {
        const QString name = i % 3 == 0
                                 ? QStringLiteral("SANSPOINT%1").arg(i)
                                 : QStringLiteral("DSC_%1.JPG").arg(i, 4, 10, QLatin1Char('0'));
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(4000, char(i)));
    }
}

// Goes to `folder` in the open dialog, as a user does, and cancels the
// dialog once it has listed the whole folder.
void VisitAndCancel(const QString& folder) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, folder] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* model = dialog != nullptr ? dialog->findChild<QFileSystemModel*>() : nullptr;
        if (model == nullptr) return;
        if (dialog->directory().absolutePath() != folder) dialog->setDirectory(folder);
        if (model->rowCount(model->index(folder)) < kFiles) return;
        dialog->reject();
        poll->deleteLater();
    });
    poll->start(2);
}

void Print(const char* when, const MemoryFigures& figures) {
    std::printf("%-22s resident %6ld KiB, heap in use %6ld KiB\n", when, figures.residentKiB,
                figures.heapKiB);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Whatever Qt keeps of its dialogs stays in a folder of this run's own.
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication application(argc, argv);
    CWinApp::InstallTranslations(QLocale(QLocale::French, QLocale::France),
                                 QString::fromLatin1(ProgramResources::kTranslation));
    const int opens = argc > 1 ? std::atoi(argv[1]) : 500;
    const int warmUp = argc > 2 ? std::atoi(argv[2]) : 20;

    // Two folders of photos, visited in turn.
    QTemporaryDir scratch;
    QStringList folders;
    for (const char* name : {"jour1", "jour2"}) {
        const QString folder = QDir(scratch.path()).canonicalPath() + '/' + name;
        QDir().mkpath(folder);
        MakeFiles(QDir(folder));
        folders << folder;
    }
    QDir::setCurrent(folders.first());
    QWidget owner;
    owner.resize(480, 380);
    owner.show();

    MemoryFigures afterWarmUp;
    for (int i = 0; i < warmUp + opens; ++i) {
        if (i == warmUp) afterWarmUp = MemoryFigures::Now();
        if (i > warmUp && (i - warmUp) % 100 == 0) {
            const QByteArray when = QByteArray::number(i - warmUp) + " opens:";
            Print(when.constData(), MemoryFigures::Now());
        }
        VisitAndCancel(folders.at(i % folders.size()));
        AfxDialogHooks::DefaultOpenFileDialog(&owner);
    }
    QApplication::processEvents();
    const MemoryFigures atEnd = MemoryFigures::Now();
    Print("after the warm-up:", afterWarmUp);
    Print("at the end:", atEnd);
    std::printf("%d opens added: resident %ld KiB (%.1f KiB per open), heap %ld KiB\n", opens,
                atEnd.residentKiB - afterWarmUp.residentKiB,
                double(atEnd.residentKiB - afterWarmUp.residentKiB) / opens,
                atEnd.heapKiB - afterWarmUp.heapKiB);
    // What Qt's pixmap cache held of the dialogs' icons.
    QPixmapCache::clear();
    Print("pixmap cache emptied:", MemoryFigures::Now());
    std::printf("Qt's settings file QtProject.conf %s\n",
                QFileInfo::exists(config.path() + "/QtProject.conf") ? "written" : "not written");
    return 0;
}
