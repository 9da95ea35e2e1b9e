// Start-up from the command line: a photo before any model, a missing file,
// the print and unregister switches, and the recent-file list in the profile.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QSettings>

#include "AfxIds.h"
#include "CMainFrame.h"
#include "CObturon3View.h"
#include "CRecordingDC.h"
#include "InProcessProgram.h"
#include "ResourceIds.h"
#include "SharedState.h"

namespace {

// Looks through all top-level widgets instead of asking the run for its frame, which is null after
// a failed start. A main window that exists but is hidden does not count.
bool AnyMainWindowShown() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) != nullptr && widget->isVisible()) return true;
    }
    return false;
}

// Draws the view into a recorder and keeps only the TextOut calls. An empty result therefore says
// nothing about text drawn with DrawText or about the background.
std::vector<CRecordingDC::Call> TextsDrawn(CObturon3View* view) {
    CRecordingDC dc;
    view->OnDraw(&dc);
    return dc.CallsOf(CRecordingDC::Call::Kind::TextOut);
}

const QString kUnregisterDone = QStringLiteral(
    "Les entrées du registre Système ont été supprimées et le fichier INI (si besoin est) a été "
    "effacé.");

}  // namespace

TEST(CommandLine, PhotoIsLoadedBeforeAnyModelAndReadOnceOneIsChosen) {
    InProcessProgram run;
    const QString photo = InProcessProgram::Photo("nikon-d70-small.jpg");
    ASSERT_FALSE(photo.isEmpty()) << "camera photos missing from " OBTURON3_PHOTO_FIXTURES;
    ASSERT_TRUE(run.Start({photo}));

    EXPECT_EQ(run.Frame()->windowTitle(), QStringLiteral("nikon-d70-small.jpg - Obturon3"));
    EXPECT_TRUE(run.Frame()->isVisible());
    EXPECT_EQ(g_bPhotoLoaded, 1);
    // Zero means that no model is chosen: a photo on the command line is loaded without selecting
    // one.
    EXPECT_EQ(g_nCameraModel, 0);
    EXPECT_TRUE(TextsDrawn(run.View()).empty());
    // Brings the enabled states of the commands up to date before one is read. Opening stays
    // disabled until a model is chosen, even though a photo is already loaded.
    run.Frame()->UpdateAllCommandUI();
    EXPECT_FALSE(run.MenuAction(ID_FILE_OPEN)->isEnabled());

    // Choosing the model is enough to get the eight texts from the photo already loaded; nothing
    // is opened a second time.
    run.MenuAction(ID_APPAREIL_D70)->trigger();
    EXPECT_EQ(TextsDrawn(run.View()).size(), 8u);
    EXPECT_TRUE(run.boxes.requests.empty());
}

TEST(CommandLine, EmptyFileIsTitledAndShowsTheBackgroundOnly) {
    InProcessProgram run;
    // The file exists but holds no bytes. It is opened and gives the window its title, whereas a
    // missing file ends the program.
    const QString empty = run.MakeFile("vide.jpg", {});
    ASSERT_TRUE(run.Start({empty}));
    EXPECT_EQ(run.Frame()->windowTitle(), QStringLiteral("vide.jpg - Obturon3"));
    EXPECT_TRUE(TextsDrawn(run.View()).empty());
}

TEST(CommandLine, MissingFileIsReportedAndTheProgramEndsWithoutWindow) {
    InProcessProgram run;
    const QString missing = run.TempPath("absente.jpg");
    EXPECT_FALSE(run.Start({missing}));

    ASSERT_EQ(run.boxes.requests.size(), 1u);
    EXPECT_EQ(run.boxes.requests[0].text, QStringLiteral("Impossible de trouver %1.").arg(missing));
    EXPECT_EQ(run.boxes.requests[0].caption, QStringLiteral("Obturon3"));
    EXPECT_EQ(run.boxes.requests[0].icon, QMessageBox::Warning);
    EXPECT_EQ(run.Frame(), nullptr);
    EXPECT_FALSE(AnyMainWindowShown());
    // Exit is called even though Start failed, because it gives the program's exit status. It must
    // be non-zero, so that the caller can tell the failure.
    EXPECT_NE(run.Exit(), 0);
}

TEST(CommandLine, PrintSwitchesEndTheProgramWithAnErrorWhenNothingCanBePrinted) {
    struct Case {
        const char* name;
        QStringList arguments;  // "PHOTO" and "MISSING" stand for the run's files
        QString message;
    };
    // The first two cases name an existing photo, so the printer is what fails. The third names a
    // missing file and the last two none at all, and there the message is about the file, not the
    // printer.
    const Case cases[] = {
        {"no printer here",
         {"/p", "PHOTO"},
         QStringLiteral("Aucune imprimante n'est installée. Installez une imprimante avant "
                        "d'imprimer.")},
        {"unknown named printer",
         {"/pt", "PHOTO", "nulle", "pilote", "port"},
         QStringLiteral("L'imprimante nulle est introuvable.")},
        {"missing photo", {"-p", "MISSING"}, QStringLiteral("Impossible de trouver MISSING.")},
        {"no photo named",
         {"/p"},
         QStringLiteral("Aucun fichier à imprimer : indiquez-le après /p ou /pt.")},
        {"no photo named, a printer switch",
         {"/pt"},
         QStringLiteral("Aucun fichier à imprimer : indiquez-le après /p ou /pt.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InProcessProgram run;
        const QString photo = run.MakeFile("photo.jpg", QByteArray(100, 'x'));
        const QString missing = run.TempPath("absente.jpg");
        QStringList arguments = c.arguments;
        // Both calls edit the copied list in place. For example, {"-p", "MISSING"} becomes "-p"
        // followed by the full path of absente.jpg, while a list without either word stays as it
        // was.
        arguments.replaceInStrings("PHOTO", photo).replaceInStrings("MISSING", missing);

        EXPECT_FALSE(run.Start(arguments));
        ASSERT_EQ(run.boxes.requests.size(), 1u);
        // The expected text is copied first, because replace changes the string it is called on
        // and the case is const. Only the missing-photo message contains the word, so the others
        // are compared unchanged.
        EXPECT_EQ(run.boxes.requests[0].text, QString(c.message).replace("MISSING", missing));
        EXPECT_EQ(run.printDialogCount, 0);  // direct: no dialog
        EXPECT_FALSE(AnyMainWindowShown());
        EXPECT_NE(run.Exit(), 0);
    }
}

TEST(CommandLine, AcceptedSwitchesStartAnUntitledDocument) {
    // Either prefix and either letter case are tried, along with a switch the program does not
    // know. None of them may cause a message or keep the window from opening.
    for (const QStringList& arguments : {QStringList{"/dde"}, QStringList{"-Embedding"},
                                         QStringList{"/AUTOMATION"}, QStringList{"-inconnu"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        InProcessProgram run;
        ASSERT_TRUE(run.Start(arguments));
        EXPECT_EQ(run.Frame()->windowTitle(), QStringLiteral("sans nom - Obturon3"));
        EXPECT_TRUE(run.boxes.requests.empty());
        EXPECT_EQ(run.Exit(), 0);
    }
}

TEST(CommandLine, UnregisterRemovesOurProfileAndNothingElse) {
    struct Case {
        const char* name;
        QStringList arguments;
        bool otherFileInFolder;
        bool messageShown;
    };
    const Case cases[] = {
        {"alone in its folder", {"/Unregister"}, false, true},
        {"beside another program's file", {"-unregserver"}, true, true},
        {"embedded: no message", {"/Unregister", "/Embedding"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InProcessProgram run;
        {
            // The inner block destroys the settings object, which writes its pending values to
            // disk. Without that, the profile might not exist yet when it is checked below.
            QSettings profile(run.ProfileFile(), QSettings::IniFormat);
            profile.setValue("Recent File List/File1", "/photos/a.jpg");
        }
        ASSERT_TRUE(QFileInfo::exists(run.ProfileFile()));
        const QString other = QDir(run.ProfileFolder()).filePath("Autre.conf");
        if (c.otherFileInFolder) {
            QFile file(other);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }

        // Start returns false although the unregistering succeeds: the program ends after it and
        // never shows a window.
        EXPECT_FALSE(run.Start(c.arguments));
        EXPECT_FALSE(AnyMainWindowShown());
        run.Exit();  // writes no profile after an unregister

        EXPECT_FALSE(QFileInfo::exists(run.ProfileFile()));
        // The folder goes only when the profile was alone in it. Another program's file keeps the
        // folder and must itself survive, and the configuration root above stays in every case.
        EXPECT_EQ(QFileInfo::exists(run.ProfileFolder()), c.otherFileInFolder);
        EXPECT_EQ(QFileInfo::exists(other), c.otherFileInFolder);
        EXPECT_TRUE(QFileInfo(run.ConfigRoot()).isDir());
        if (c.messageShown) {
            ASSERT_EQ(run.boxes.requests.size(), 1u);
            EXPECT_EQ(run.boxes.requests[0].text, kUnregisterDone);
        } else {
            EXPECT_TRUE(run.boxes.requests.empty());
        }
    }
}

TEST(CommandLine, ProfileKeepsTheLastFourOpenedFilesMostRecentFirst) {
    InProcessProgram run;
    QStringList paths;
    for (int i = 1; i <= 6; ++i) {
        paths << run.MakeFile(QStringLiteral("photo%1.jpg").arg(i), QByteArray(10, char(i)));
    }
    ASSERT_TRUE(run.Start());
    // A model is chosen first, because the open command is disabled without one.
    run.Frame()->SendCommand(ID_APPAREIL_D50);
    // Each open command takes the next path, so the files are opened from photo1 to photo6.
    run.openAnswers = paths;
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(run.Frame()->SendCommand(ID_FILE_OPEN));
    EXPECT_EQ(run.Frame()->windowTitle(), QStringLiteral("photo6.jpg - Obturon3"));
    // The list is read back from the profile file, so the program has to exit first and save it.
    EXPECT_EQ(run.Exit(), 0);

    QSettings profile(run.ProfileFile(), QSettings::IniFormat);
    profile.beginGroup("Recent File List");
    EXPECT_EQ(profile.childKeys().size(), 4);
    for (int i = 1; i <= 4; ++i) {
        // The newest file comes first: File1 is paths[5], photo6, and File4 is paths[2], photo3.
        // The two oldest, photo1 and photo2, have dropped out.
        EXPECT_EQ(profile.value(QStringLiteral("File%1").arg(i)).toString(), paths[6 - i]) << i;
    }
}

TEST(CommandLine, WindowPlacementIsNotRememberedFromOneRunToTheNext) {
    // The same object is started twice, so the second start would find anything that the first had
    // saved in its profile.
    InProcessProgram first;
    ASSERT_TRUE(first.Start());
    first.Frame()->setGeometry(200, 150, 300, 200);
    first.Frame()->ToolBar().hide();
    first.Exit();
    ASSERT_TRUE(first.Start());
    // The position and size are the program's own, not the 200, 150, 300 by 200 set above, and the
    // toolbar hidden in the first run is back.
    EXPECT_EQ(first.Frame()->frameGeometry(), QRect(50, 50, 480, 380));
    EXPECT_TRUE(first.Frame()->ToolBar().isVisible());
}
