/*
 * Drives the open and new commands through the main window and checks what the user would find
 * afterwards: the document's content and path, the window title, the recent-file list and the
 * message boxes. The fixture starts with an untitled document and a photo on disk; Open sets the
 * path that the file dialog is to answer and then sends the command. Failures fall into two kinds:
 * one found before reading leaves the open document as it was, one met during reading leaves it
 * untitled. serializeCount shows whether a file was really read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWindow>

#include "EffectiveUser.h"
#include "FrameworkHarness.h"

namespace harness {
namespace {

class OpenFlowTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The open command is sent to the frame, so a new document has to create that frame first.
        app.OnFileNew();
        ASSERT_NE(app.Frame(), nullptr);
        photo = filesDir.Write("photo.jpg", QByteArray(5000, 'p'));
    }
    void Open(const QString& path) {
        // Has to be set before the command, which asks for the path and opens it before returning;
        // an empty string stands for Cancel.
        chosenPath = path;
        app.Frame()->SendCommand(ID_FILE_OPEN);
    }
    TestApp app;
    QString photo;
};

TEST_F(OpenFlowTest, StartsUntitled) {
    EXPECT_EQ(app.Document()->GetTitle(), "sans nom");
    EXPECT_EQ(app.Frame()->windowTitle(), "sans nom - Obturon3");
    EXPECT_EQ(AfxGetMainWnd(), app.Frame());
}

TEST_F(OpenFlowTest, OpenLoadsTheFileAndTitlesTheWindowWithItsName) {
    Open(photo);
    EXPECT_EQ(openDialogs, 1);
    EXPECT_EQ(app.Document()->serializeCount, 1);
    // The photo holds 5000 bytes; the test document is expected to keep 4000 of them.
    EXPECT_EQ(app.Document()->bytes, QByteArray(4000, 'p'));
    EXPECT_EQ(app.Document()->GetPathName(), photo);
    EXPECT_EQ(app.Frame()->windowTitle(), "photo.jpg - Obturon3");
    EXPECT_EQ(app.GetRecentFileList().Paths(), QStringList{photo});
    EXPECT_TRUE(boxes.requests.empty());
}

TEST_F(OpenFlowTest, CancelDoesNothing) {
    Open(QString());
    EXPECT_EQ(openDialogs, 1);
    EXPECT_EQ(app.Document()->serializeCount, 0);
    EXPECT_EQ(app.Document()->GetTitle(), "sans nom");
}

TEST_F(OpenFlowTest, RelativePathIsMadeAbsoluteAndSamePathIsNotReadAgain) {
    QDir::setCurrent(filesDir.path());
    Open("photo.jpg");
    EXPECT_EQ(app.Document()->GetPathName(), photo);
    Open(photo);
    // "/./" drops out of the path, which then equals the open one, so the count stays at 1.
    Open(filesDir.path() + "/./photo.jpg");
    EXPECT_EQ(app.Document()->serializeCount, 1);
    // A link is a path of its own: it is read, and named as given.
    const QString link = filesDir.filePath("lien.jpg");
    ASSERT_TRUE(QFile::link(photo, link));
    Open(link);
    EXPECT_EQ(app.Document()->serializeCount, 2);
    EXPECT_EQ(app.Frame()->windowTitle(), "lien.jpg - Obturon3");
}

// "lx/link" leads to "lx/real/sub": in "lx/link/../p.jpg", ".." is "lx/real",
// as the system and every other program see it, and never "lx" as the text
// suggests. The window and the recent-file list name the file read.
TEST_F(OpenFlowTest, DotDotAfterALinkIsTheParentOfWhereTheLinkLeads) {
    ASSERT_TRUE(QDir(filesDir.path()).mkpath("lx/real/sub"));
    // A decoy: cutting "link/.." out of the text would lead here and load "wrong".
    filesDir.Write("lx/p.jpg", "wrong");
    filesDir.Write("lx/real/p.jpg", "right");
    ASSERT_TRUE(QFile::link(filesDir.filePath("lx/real/sub"), filesDir.filePath("lx/link")));
    // The folder of the test files may itself be reached through a link, so the expected path
    // starts from its resolved form.
    const QString folder = QDir(filesDir.path()).canonicalPath() + "/lx/real/";
    QDir::setCurrent(filesDir.path());
    for (const QString& given : {QString("lx/link/../p.jpg"), filesDir.filePath("lx/link/../p.jpg"),
                                 QString("./lx/link/.././p.jpg")}) {
        SCOPED_TRACE(given.toStdString());
        // The three spellings name one file, and a path that is already open is not read again; a
        // new document clears the path, so each spelling is loaded.
        app.OnFileNew();
        Open(given);
        EXPECT_EQ(app.Document()->GetPathName(), folder + "p.jpg");
        EXPECT_EQ(app.Document()->bytes, "right");
        EXPECT_EQ(app.Frame()->windowTitle(), "p.jpg - Obturon3");
        EXPECT_EQ(app.GetRecentFileList().Paths().value(0), folder + "p.jpg");
    }
    Open("lx/link/../absente.jpg");
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text, "Impossible de trouver " + folder + "absente.jpg.");
}

TEST_F(OpenFlowTest, EmptyFileAfterAPhotoIsLoadedToo) {
    Open(photo);
    Open(filesDir.Write("vide.jpg", QByteArray()));
    // The count shows that a file of no bytes is still loaded, and the empty content that nothing
    // of the photo remains.
    EXPECT_EQ(app.Document()->serializeCount, 2);
    EXPECT_TRUE(app.Document()->bytes.isEmpty());
    EXPECT_EQ(app.Frame()->windowTitle(), "vide.jpg - Obturon3");
}

TEST_F(OpenFlowTest, NewDocumentBringsUntitledBackAndRepaints) {
    Open(photo);
    app.View()->resize(50, 50);
    app.Frame()->show();
    // Delivers the paints caused by showing the window, so that they are not mistaken for the
    // repaint tested below.
    QCoreApplication::processEvents();
    const int paints = app.View()->PaintCount();
    app.Frame()->SendCommand(ID_FILE_NEW);
    QCoreApplication::processEvents();
    EXPECT_EQ(app.Frame()->windowTitle(), "sans nom - Obturon3");
    EXPECT_TRUE(app.Document()->GetPathName().isEmpty());
    EXPECT_GT(app.View()->PaintCount(), paints);
}

TEST_F(OpenFlowTest, FailureBeforeReadingIsReportedAndLeavesTheDocumentAsItWas) {
    const QString dir = filesDir.path();
    // "/x.jpg" under the photo uses a file as a folder, and 300 letters exceed the 255 bytes that
    // common Linux file systems allow for a name; both end in the same message.
    const struct {
        const char* name;
        QString path;
        const char* expectedText;  // %1: the full path
    } cases[] = {
        {"missing", dir + "/absent.jpg", "Impossible de trouver %1."},
        {"path under a file", photo + "/x.jpg", "%1 contient un chemin non valide."},
        {"directory", dir, "%1 est un dossier, pas un fichier."},
        {"name too long", dir + "/" + QString(300, 'n'), "%1 contient un chemin non valide."},
    };
    Open(photo);
    for (const auto& c : cases) {
        boxes.requests.clear();
        const QString& path = c.path;
        Open(path);
        ASSERT_EQ(boxes.requests.size(), 1u) << c.name;
        const CMessageBoxRequest& box = boxes.requests[0];
        EXPECT_EQ(box.text, QString::fromUtf8(c.expectedText).arg(path)) << c.name;
        EXPECT_EQ(box.icon, QMessageBox::Warning) << c.name;
        EXPECT_EQ(box.caption, "Obturon3") << c.name;
        EXPECT_EQ(app.Document()->serializeCount, 1) << c.name;
        EXPECT_EQ(app.Frame()->windowTitle(), "photo.jpg - Obturon3") << c.name;
        EXPECT_EQ(app.Document()->GetPathName(), photo) << c.name;
    }
    EXPECT_EQ(app.GetRecentFileList().Paths(), QStringList{photo});
}

TEST_F(OpenFlowTest, UnreadableFileIsAccessDenied) {
    // Root reads every file: the open runs as "nobody", who may enter the
    // folder but not read the file.
    if (!EffectiveUser::CanActAs()) GTEST_SKIP() << "cannot act as another user than root";
    // Lets the other user enter the folder, so that the refusal comes from the file's own mode.
    ASSERT_EQ(chmod(filesDir.path().toLocal8Bit().constData(), 0755), 0);
    const QString locked = filesDir.Write("verrou.jpg", "x");
    ASSERT_EQ(chmod(locked.toLocal8Bit().constData(), 0), 0);
    {
        const EffectiveUser nobody;
        ASSERT_TRUE(nobody.Active());
        Open(locked);
    }
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text, QString("L'accès à %1 a été refusé.").arg(locked));
}

TEST_F(OpenFlowTest, ReadFailureMakesTheDocumentUntitled) {
    Open(photo);
    // Set after the photo has loaded, so only the second file fails, once it is open and being
    // read.
    app.Document()->onSerialize = [](CArchive& archive) {
        AfxThrowFileException(CFileException::hardIO, EIO, archive.GetFile()->GetFilePath());
    };
    const QString other = filesDir.Write("autre.jpg", "abc");
    Open(other);
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text,
              QString("Une erreur matérielle d'entrée-sortie s'est produite lors de l'accès à %1.")
                  .arg(other));
    EXPECT_EQ(app.Frame()->windowTitle(), "sans nom - Obturon3");
    EXPECT_TRUE(app.Document()->GetPathName().isEmpty());
    EXPECT_EQ(app.GetRecentFileList().Paths(), QStringList{photo});
}

TEST_F(OpenFlowTest, FifoWithoutDataNeitherBlocksNorLoads) {
    const QString fifo = filesDir.filePath("tube");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // Held open for writing with nothing written: a read would wait forever.
    const int writer = ::open(fifo.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    Open(fifo);
    ::close(writer);
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(
        boxes.requests[0].text,
        QString("%1 ne peut pas être lu maintenant : aucune donnée n'est disponible.").arg(fifo));
    EXPECT_EQ(app.Frame()->windowTitle(), "sans nom - Obturon3");
}

TEST_F(OpenFlowTest, FrameCreationFailureSaysSoAndLeavesNoWindow) {
    TestApp failing;
    // Has to be set before OnFileNew, which creates the frame; the fixture's own app has its
    // window already, hence a second one.
    failing.failFrameCreation = true;
    failing.OnFileNew();
    EXPECT_EQ(failing.GetDocTemplate()->GetFrame(), nullptr);
    EXPECT_EQ(failing.m_pMainWnd, nullptr);
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text, "La création d'un document vide a échoué.");
}

TEST_F(OpenFlowTest, TitleShowsBracketedNamesAsTheyAre) {
    Open(filesDir.Write("a[*].jpg", "x"));
    // Qt treats "[*]" in a window title as the place of its modified mark and takes it out, so the
    // name must be escaped. windowTitle() would return the escaped text; the QWindow, which
    // winId() creates, holds the final one.
    app.Frame()->winId();  // the title the window system gets
    EXPECT_EQ(app.Frame()->windowHandle()->title(), "a[*].jpg - Obturon3");
}

}  // namespace
}  // namespace harness
