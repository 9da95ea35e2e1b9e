// open-paint-endurance [ITERATIONS] [PHOTO...]: runs the desktop program
// offscreen, in this process, and repeats ITERATIONS times (default 10000)
// the open flow (the open command, its dialog answered with the next photo)
// followed by a paint of the view, changing the camera model as it goes.
// Without photos it makes two D70-style ones of its own. Prints the memory in
// use after the first iteration, after 1000 and at the end; exit status 1
// when the program showed a message box or the open failed.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "AfxDialogHooks.h"
#include "AfxIds.h"
#include "CDialog.h"
#include "CMainFrame.h"
#include "CMessageBox.h"
#include "CObturon3App.h"
#include "CObturon3View.h"
#include "CProfileFile.h"
#include "MemoryFigures.h"
#include "ModelCommands.h"
#include "ResourceIds.h"

namespace {

// A D70-style photo start: "D70" in the header, serial and counter in place.
QByteArray D70StylePhoto(unsigned count) {
    QByteArray bytes(4600, ' ');
    bytes.replace(0, 42, "\xFF\xD8\xFF\xE1 Exif NIKON CORPORATION NIKON D70 Ver.1.02");
    bytes.replace(2000, 12, "NO= 20041234");
    for (int i = 0; i < 4; ++i) bytes[2000 - 876 + i] = char(count >> (24 - 8 * i));
    return bytes;
}

void Report(const char* when, int iteration) {
    const MemoryFigures memory = MemoryFigures::Now();
    std::printf(
        "%-6s iteration %6d: resident %6ld KiB, peak resident %6ld KiB, heap in use %6ld KiB\n",
        when, iteration, memory.residentKiB, memory.peakResidentKiB, memory.heapKiB);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int iterations = argc > 1 ? std::atoi(argv[1]) : 10000;

    QTemporaryDir scratch;
    CProfileFile::SetConfigFolder(scratch.path());
    QStringList photos;
    for (int i = 2; i < argc; ++i) photos << QString::fromLocal8Bit(argv[i]);
    for (unsigned count = 1; photos.size() < 2; ++count) {
        const QString path = QDir(scratch.path()).filePath(QStringLiteral("p%1.jpg").arg(count));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(D70StylePhoto(count)) < 0) return 1;
        photos << path;
    }

    int boxes = 0;
    int nextPhoto = 0;
    CMessageBox::SetHook([&boxes](const CMessageBoxRequest&) {
        ++boxes;
        return QMessageBox::Ok;
    });
    CDialog::SetModalRunner([](CDialog&) { return CDialog::IDOK; });
    AfxDialogHooks::SetOpenFileHook(
        [&](QWidget*) { return photos.at(nextPhoto++ % photos.size()); });

    CObturon3App app;
    app.SetArguments({});
    CObturon3App::InstallFrenchTranslations();
    if (!app.InitInstance()) return 1;
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    CView* view = frame->GetActiveView();

    const std::vector<const ModelCommand*> models = ModelCommandsInMenuOrder();
    for (int i = 1; i <= iterations; ++i) {
        frame->SendCommand(models[std::size_t(i) % models.size()]->menuId);
        frame->SendCommand(ID_FILE_OPEN);
        view->repaint();
        QCoreApplication::processEvents();
        if (i == 1) Report("first", i);
        if (i == 1000) Report("", i);
    }
    Report("last", iterations);
    std::printf("paints %d, message boxes %d\n", view->PaintCount(), boxes);
    app.ExitInstance();
    return boxes == 0 && nextPhoto == iterations ? 0 : 1;
}
