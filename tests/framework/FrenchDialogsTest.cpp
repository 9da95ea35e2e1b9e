/*
 * Sends the open and print commands to the application's frame, reads the texts of the dialogs
 * that appear and expects no English among them. The reading happens in a callback given to
 * WhenModal before the command is sent; it copies the texts into locals of the test, and the
 * checks run once the command has returned. EnglishIn does the judging, so a table of samples
 * tests it on its own.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "FrameworkHarness.h"
#include "VisibleTexts.h"

namespace harness {
namespace {

// Every text a user can read must be French: reports each English one.
void ExpectFrench(const QStringList& texts, const char* where) {
    // An empty list would pass the loop below without a single check, so it counts as a failure.
    EXPECT_FALSE(texts.isEmpty()) << where;
    for (const QString& text : texts) {
        const QString english = EnglishIn(text);
        EXPECT_TRUE(english.isEmpty()) << where << ": \"" << text.toStdString() << "\" has \""
                                       << english.toStdString() << "\"";
    }
}

// Pairs near neighbours: "1.27 KiB" is English but "1,27 Kio" is not, and the path
// "/tmp/dossier/file" passes although "file" is an English word.
TEST(EnglishInTest, FindsEnglishWordsSizesAndDatesButNotFrench) {
    const struct {
        const char* text;
        bool english;
    } cases[] = {
        {"Folder", true},
        {"6 bytes", true},
        {"1.27 KiB", true},
        {"14 Dec 2026 09:01:11", true},
        {"12/14/26 9:01 AM", true},
        {"Printer Properties", true},
        {"Advanced", true},
        {"Double Sided Printing", true},
        {"Dossier", false},
        {"6 octets", false},
        {"1,27 Kio", false},
        {"14/12/2026 09:01", false},
        {"Propriétés de l'imprimante", false},
        {"Type :", false},
        {"Reliure sur le bord long", false},
        {"Week-end (de samedi à dimanche)", false},
        {"/tmp/dossier/file", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!EnglishIn(QString::fromUtf8(c.text)).isEmpty(), c.english) << c.text;
    }
}

class FrenchDialogsTest : public RealDialogsFrameworkTest {};

// The cell of `column` in the row named `name` of the dialog's detailed list.
QString Cell(QTreeView* list, const QString& name, int column) {
    const QAbstractItemModel* model = list->model();
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row) {
        if (model->index(row, 0, root).data().toString() == name) {
            return model->index(row, column, root).data().toString();
        }
    }
    // Differs from the empty string, which means that the row is there but its cell has no text
    // yet.
    return QStringLiteral("(absent)");
}

TEST_F(FrenchDialogsTest, OpenDialogListsFilesInFrench) {
    const QString photo = filesDir.Write("photo.jpg", "abcdef");
    // 1300 / 1024 is 1.2695, which the dialog must show as "1,27 Kio", with a decimal comma.
    filesDir.Write("grand.bin", QByteArray(1300, 'x'));
    ASSERT_TRUE(QDir(filesDir.path()).mkdir("album"));
    // Day 14 cannot be a month, so a month-first date would show up as a different text.
    const QDateTime taken(QDate(2026, 12, 14), QTime(9, 1, 11));
    {
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(taken, QFileDevice::FileModificationTime));
    }
    QStringList texts;
    QString photoSize, photoDate, bigSize, albumType;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        dialog->setViewMode(QFileDialog::Detail);
        dialog->setDirectory(filesDir.path());
        auto* list = dialog->findChild<QTreeView*>("treeView");
        // A failed assertion leaves only this lambda; the strings then stay empty and the checks
        // after the command fail too.
        ASSERT_NE(list, nullptr);
        // The folder is read in the background, sizes and dates a moment later.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return Cell(list, "photo.jpg", 3) != "(absent)" &&
                   !Cell(list, "photo.jpg", 3).isEmpty() && !Cell(list, "grand.bin", 1).isEmpty() &&
                   Cell(list, "album", 2) != "(absent)";
        }));
        photoSize = Cell(list, "photo.jpg", 1);
        photoDate = Cell(list, "photo.jpg", 3);
        bigSize = Cell(list, "grand.bin", 1);
        albumType = Cell(list, "album", 2);
        texts = VisibleTexts(dialog);
    });
    app.Frame()->SendCommand(ID_FILE_OPEN);
    EXPECT_EQ(photoSize, "6 octets");
    EXPECT_EQ(bigSize, "1,27 Kio");
    EXPECT_EQ(photoDate, "14/12/2026 09:01");
    EXPECT_EQ(albumType, "Dossier");
    EXPECT_TRUE(texts.contains("photo.jpg")) << "the list was read";
    ExpectFrench(texts, "open dialog");
}

TEST_F(FrenchDialogsTest, PrintDialogAndItsPropertiesAreFrench) {
    QStringList printTexts, propertiesTexts;
    WhenModal<QPrintDialog>([&](QPrintDialog* dialog) {
        // "Options >>" shows the lower half with its tabs.
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text().contains("Options")) button->click();
        }
        printTexts = VisibleTextsOfEveryTab(dialog);
        auto* properties = dialog->findChild<QPushButton*>("properties");
        ASSERT_NE(properties, nullptr);
        // Started before the click, because the click does not return while the properties box is
        // open: the timer fires in that box's own event loop.
        QTimer::singleShot(50, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            // If no second box had opened, the active modal widget would still be the print
            // dialog.
            ASSERT_NE(box, dialog);
            propertiesTexts = VisibleTextsOfEveryTab(box);
            // Closes the box so that click() returns; reject is called by name because box is only
            // a QWidget pointer.
            QMetaObject::invokeMethod(box, "reject");
        });
        properties->click();
    });
    app.Frame()->SendCommand(ID_FILE_PRINT);
    // This text belongs to the lower half, so the French check is known to have covered it as
    // well.
    EXPECT_TRUE(printTexts.contains("Recto verso")) << "the options were shown";
    ExpectFrench(printTexts, "print dialog");
    EXPECT_TRUE(propertiesTexts.contains("Propriétés de l'imprimante"));
    EXPECT_TRUE(propertiesTexts.contains("Avancé"));
    ExpectFrench(propertiesTexts, "printer properties");
}

}  // namespace
}  // namespace harness
