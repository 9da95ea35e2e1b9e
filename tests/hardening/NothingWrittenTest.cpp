// No path of the program writes to a photo: every photo below stays writable,
// so that a write would succeed, and each test checks afterwards that no
// photo changed in content, size, inode, mode or times, and that nothing in
// their folder was opened for writing, created, renamed or deleted.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <algorithm>

#include "AfxIds.h"
#include "CObturon3App.h"
#include "ChildProgram.h"
#include "CraftedPhotos.h"
#include "InProcessProgram.h"
#include "ModelCommands.h"
#include "PhotoFolder.h"
#include "QtPrinters.h"
#include "QtTempFolder.h"
#include "ResourceIds.h"
#include "SharedState.h"

namespace {

// Every model's menu item, then every model's toolbar button.
std::vector<int> ModelCommandIds() {
    std::vector<int> ids;
    for (const ModelCommand* command : ModelCommandsInMenuOrder()) ids.push_back(command->menuId);
    for (const ModelCommand* command : ModelCommandsInMenuOrder()) ids.push_back(command->buttonId);
    return ids;
}

class NothingWrittenTest : public ::testing::Test {
protected:
    void SetUp() override {
        d70 = photos.Add("photo d70 « été ».jpg",
                         QByteArray::fromStdString(CraftedPhotos::D70("20041234", 12345)));
        d50 = photos.Add("d50.jpg", QByteArray::fromStdString(CraftedPhotos::D50(40000)));
        d2 = photos.Add("d2'x\".jpg", QByteArray::fromStdString(CraftedPhotos::D2(100000)));
        photos.AddCameraPhoto("nikon-d70-small.jpg", "camera-d70.jpg");
        photos.AddCameraPhoto("nikon-d2hs-small.jpg", "camera-d2hs.jpg");
        photos.Guard();
    }

    // The buffer holds the start of the photo at `path`: the open really read it.
    static bool Loaded(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return false;
        const QByteArray start = file.read(kPhotoReadSize);
        return g_bPhotoLoaded == 1 &&
               std::equal(start.begin(), start.end(), g_photoBuffer.begin(),
                          [](char a, std::uint8_t b) { return std::uint8_t(a) == b; });
    }

    PhotoFolder photos;
    QByteArray d70, d50, d2;
};

TEST_F(NothingWrittenTest, EveryCommandOfARunLeavesThePhotosAsTheyWere) {
    InProcessProgram run;
    ASSERT_TRUE(run.Start({QString::fromUtf8(d70)}));
    EXPECT_TRUE(Loaded(QString::fromUtf8(d70)));
    for (const int command : ModelCommandIds()) {
        EXPECT_TRUE(run.Command(command)) << command;
        run.Paint();
    }
    for (const QString& path : photos.Paths()) {
        run.openAnswers = {path};
        run.Key(Qt::Key_O);
        EXPECT_EQ(run.Title(), QFileInfo(path).fileName() + " - Obturon3");
        EXPECT_TRUE(Loaded(path)) << path.toStdString();
        for (const int model : {ID_APPAREIL_D70, ID_APPAREIL_D50, ID_APPAREIL_D2X}) {
            run.Command(model);
            run.Paint();
        }
        run.Key(Qt::Key_S);
        run.Command(ID_FILE_SAVE);
        for (const int key : {Qt::Key_Z, Qt::Key_X, Qt::Key_C, Qt::Key_V}) run.Key(key);
        run.Key(Qt::Key_P);
        run.Key(Qt::Key_N);
        run.Paint();
    }
    EXPECT_EQ(run.openDialogCount, photos.Paths().size());
    EXPECT_EQ(run.printDialogCount, photos.Paths().size());
    EXPECT_TRUE(QFileInfo::exists(run.PrintFolder() + "/page-1.pdf"));
    run.Command(ID_APP_ABOUT);
    run.Command(ID_MODE_EMPLOI);
    run.Command(ID_APP_EXIT);
    EXPECT_EQ(run.Exit(), 0);
    for (const CMessageBoxRequest& box : run.boxes.requests) {
        EXPECT_EQ(box.text, "No match DX2");  // the D70 reading of the other photos
    }
    EXPECT_EQ(photos.Changes(), "");
}

TEST_F(NothingWrittenTest, CommandLineSwitchesLeaveThePhotosAsTheyWere) {
    const QString photo = QString::fromUtf8(d70);
    const struct {
        const char* name;
        QStringList arguments;
        bool printToPdf;
    } cases[] = {
        {"open", {photo}, false},
        {"print to a PDF file", {"/p", photo}, true},
        {"print without printer", {"/p", photo}, false},
        {"print to a missing printer", {"/pt", photo, "Bureau", "pilote", "port"}, false},
        {"unregister", {"/Unregister", photo}, false},
        {"unregister quietly", {"-unregserver", "/Embedding", photo}, false},
        {"embedding", {"/Embedding", photo}, false},
        {"automation", {"-Automation", photo}, false},
        {"dde", {"/dde", photo}, false},
    };
    for (const auto& c : cases) {
        InProcessProgram run;
        QString pdf;
        if (c.printToPdf) pdf = run.PrintFolder() + "/direct.pdf";
        const bool started = run.Start(c.arguments, [&](CObturon3App& app) {
            if (!pdf.isEmpty()) app.SetPrintTarget(QString(), pdf);
        });
        if (started) {
            run.Paint();
            run.Command(ID_APP_EXIT);
        }
        run.Exit();
        if (c.printToPdf) {
            EXPECT_TRUE(QFileInfo::exists(pdf)) << c.name;
        }
        EXPECT_EQ(photos.Changes(), "") << c.name;
    }
}

// The real program in a process of its own, given its arguments as a shell
// would. It ends after its first paint; a run that stops on a modal box (no
// printer for "/p") is killed when its time is up, which must not harm the
// photo either.
TEST_F(NothingWrittenTest, TheProgramRunAsAProcessLeavesThePhotosAsTheyWere) {
    QtTempFolder config;
    const ChildProgram program(OBTURON3_PROGRAM, QFile::encodeName(config.path()));
    const struct {
        const char* name;
        QList<QByteArray> arguments;
        bool endsByItself;
    } cases[] = {
        {"open", {d70}, true},
        {"open a second photo", {d2}, true},
        {"embedding", {"/Embedding", d50}, true},
        {"dde", {"/dde", d70}, true},
        {"unregister quietly", {"/Unregister", "/Embedding", d70}, true},
        {"print without printer", {"/p", d70}, false},
    };
    for (const auto& c : cases) {
        const ChildProgram::Outcome outcome =
            program.Run(c.arguments, c.endsByItself ? 60000 : 5000);
        if (c.endsByItself) {
            EXPECT_TRUE(outcome.ended) << c.name << ": " << outcome.errors.constData();
            EXPECT_EQ(outcome.signal, 0) << c.name << ": " << outcome.errors.constData();
        }
        EXPECT_EQ(photos.Changes(), "") << c.name;
    }
}

}  // namespace
