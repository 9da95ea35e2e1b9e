#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "FrameworkHarness.h"

namespace harness {
namespace {

class RealDialogsTest : public RealDialogsFrameworkTest {};

TEST_F(RealDialogsTest, OpenDialogIsFrenchOffersEveryFileAndOpensTheChoice) {
    const QString noDot = filesDir.Write("SANSPOINT", "abc");
    QString title, filterLabel;
    QStringList listed;
    bool readOnly = false;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        auto* files = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(files, nullptr);
        listed = files->nameFilters();
        readOnly = dialog->testOption(QFileDialog::ReadOnly);
        if (auto* types = dialog->findChild<QComboBox*>("fileTypeCombo")) {
            filterLabel = types->currentText();
        }
        dialog->setDirectory(filesDir.path());
        // The folder is read in the background: wait until the file is known.
        ASSERT_TRUE(QTest::qWaitFor([&] { return files->index(noDot).isValid(); }));
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText("SANSPOINT");                   // typed by the user
        QMetaObject::invokeMethod(dialog, "accept");  // as the "Ouvrir" button does
    });
    app.Frame()->SendCommand(ID_FILE_OPEN);
    EXPECT_EQ(title, "Ouvrir");
    EXPECT_EQ(filterLabel, "Tous les fichiers (*.*)");
    EXPECT_EQ(listed, QStringList{"*"}) << "names without a dot are listed too";
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(app.Document()->GetPathName(), noDot);
    EXPECT_EQ(app.Document()->bytes, "abc");
}

// A path typed in the dialog is resolved by the system: in "link/../p.jpg",
// where "link" leads to "real/sub", ".." is "real", not the folder shown.
TEST_F(RealDialogsTest, TypedPathThroughALinkOpensTheFileTheSystemNames) {
    ASSERT_TRUE(QDir(filesDir.path()).mkpath("lx/real/sub"));
    filesDir.Write("lx/p.jpg", "wrong");
    filesDir.Write("lx/real/p.jpg", "right");
    ASSERT_TRUE(QFile::link(filesDir.filePath("lx/real/sub"), filesDir.filePath("lx/link")));
    const QString folder = filesDir.filePath("lx");
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        auto* files = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(files, nullptr);
        dialog->setDirectory(folder);
        ASSERT_TRUE(QTest::qWaitFor([&] { return files->index(folder + "/link").isValid(); }));
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        // Typed as a user does: the name box has the focus, so the dialog's
        // own choice of a listed file does not replace the text.
        QApplication::setActiveWindow(dialog);
        name->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }));
        QTest::keyClicks(name, "link/../p.jpg");
        QMetaObject::invokeMethod(dialog, "accept");
    });
    app.Frame()->SendCommand(ID_FILE_OPEN);
    EXPECT_EQ(app.Document()->GetPathName(),
              QDir(filesDir.path()).canonicalPath() + "/lx/real/p.jpg");
    EXPECT_EQ(app.Document()->bytes, "right");
}

// Events of files opened in a folder, by name (inotify: the folder's own
// listing has no name and is left out).
class FolderOpenWatch {
public:
    explicit FolderOpenWatch(const QString& folder)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (m_fd >= 0) ::inotify_add_watch(m_fd, QFile::encodeName(folder), IN_OPEN | IN_ACCESS);
    }
    ~FolderOpenWatch() {
        if (m_fd >= 0) ::close(m_fd);
    }
    QStringList Opened() const {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        ssize_t length;
        while ((length = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0) names << QString::fromUtf8(event->name);
                at += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }
    bool Watching() const { return m_fd >= 0; }

private:
    int m_fd;
};

// The dialog tells file types from names alone: it never opens a file (as
// root, reading /proc/kmsg to guess its type blocked the program for ever).
TEST_F(RealDialogsTest, OpenDialogTellsTypesByNameWithoutOpeningAnyFile) {
    const QString folder = filesDir.filePath("types");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString noName = folder + "/SANSPOINT";  // a JPEG whose name says nothing
    const QString byName = folder + "/texte.jpg";  // text named as a JPEG
    {
        QFile file(noName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF\x00", 11) + QByteArray(500, 'x'));
    }
    {
        QFile file(byName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("pas une photo\n");
    }
    const FolderOpenWatch watch(folder);
    ASSERT_TRUE(watch.Watching());
    QString noNameType, byNameType;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        auto* files = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(files, nullptr);
        dialog->setDirectory(folder);
        // Types come from a thread of the dialog's: wait until both are known.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            noNameType = files->type(files->index(noName));
            byNameType = files->type(files->index(byName));
            return !noNameType.isEmpty() && !byNameType.isEmpty();
        }));
        QTest::qWait(200);
    });
    app.Frame()->SendCommand(ID_FILE_OPEN);
    const QMimeDatabase types;
    EXPECT_EQ(byNameType, types.mimeTypeForName("image/jpeg").comment());
    EXPECT_NE(noNameType, types.mimeTypeForName("image/jpeg").comment());
    EXPECT_EQ(watch.Opened(), QStringList());
}

// Qt's file dialog keeps the folders it visited in Qt's own settings file,
// QtProject.conf; the program keeps no settings but its profile, so the
// dialog writes none.
TEST_F(RealDialogsTest, OpenDialogLeavesNoSettingsOfQtBehind) {
    const QString qtSettings =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/QtProject.conf";
    const QFileInfo before(qtSettings);
    const bool existed = before.exists();
    const QDateTime written = before.lastModified();
    WhenModal<QFileDialog>([&](QFileDialog* dialog) { dialog->setDirectory(filesDir.path()); });
    app.Frame()->SendCommand(ID_FILE_OPEN);
    const QFileInfo after(qtSettings);
    EXPECT_EQ(after.exists(), existed);
    if (existed) {
        EXPECT_EQ(after.lastModified(), written);
    }
    EXPECT_FALSE(QFileInfo::exists(configDir.filePath("QtProject.conf")));
}

// The dialog comes back to the folder of the file last opened, however it was
// named, and its detail columns are whole.
TEST_F(RealDialogsTest, OpenDialogStartsInTheLastFilesFolderWithItsColumnsWhole) {
    ASSERT_TRUE(QDir(filesDir.path()).mkpath("photos"));
    const QString photo = filesDir.Write("photos/p.jpg", "abc");
    ASSERT_NE(app.OpenDocumentFile(photo), nullptr);  // as from the command line
    QString shown;
    int width = 0;
    QStringList cut;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        shown = dialog->directory().absolutePath();
        width = dialog->width();
        auto* list = dialog->findChild<QTreeView*>("treeView");
        ASSERT_NE(list, nullptr);
        QHeaderView* header = list->header();
        for (int column = 1; column < header->count(); ++column) {
            const QString title = list->model()->headerData(column, Qt::Horizontal).toString();
            if (header->sectionSize(column) < header->fontMetrics().horizontalAdvance(title)) {
                cut << title;
            }
        }
    });
    app.Frame()->SendCommand(ID_FILE_OPEN);
    EXPECT_EQ(shown, filesDir.filePath("photos"));
    EXPECT_GE(width, 760);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(", ").toStdString();
}

TEST_F(RealDialogsTest, PrintDialogPrintsToTheFileItIsGiven) {
    const QString pdf = filesDir.filePath("dialogue.pdf");
    QString printButton;
    WhenModal<QPrintDialog>([&](QPrintDialog* dialog) {
        auto* fileName = dialog->findChild<QLineEdit*>("filename");
        ASSERT_NE(fileName, nullptr);
        fileName->setText(pdf);
        if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) {
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) printButton = ok->text();
        }
        dialog->accept();
    });
    app.Frame()->SendCommand(ID_FILE_PRINT);
    EXPECT_EQ(printButton, "Im&primer");
    std::vector<std::string>& steps = app.View()->printSteps;
    std::erase(steps, "draw");  // the window repaints behind the dialog
    EXPECT_EQ(steps, (std::vector<std::string>{"prepare", "begin", "draw-printing", "end"}));
    EXPECT_TRUE(QFile::exists(pdf));
}

}  // namespace
}  // namespace harness
