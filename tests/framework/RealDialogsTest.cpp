#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "FrameworkHarness.h"

namespace harness {
namespace {

// Runs `drive` on the modal dialog once it is up (a timer fires inside its
// loop); the dialog is rejected afterwards if `drive` left it open.
template <class Dialog>
void WhenModal(std::function<void(Dialog*)> drive) {
    QTimer::singleShot(50, [drive] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        drive(dialog);
        if (dialog->isVisible()) dialog->reject();
    });
}

class RealDialogsTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        AfxDialogHooks::SetOpenFileHook(nullptr);  // the real dialogs here
        app.OnFileNew();
        ASSERT_NE(app.Frame(), nullptr);
    }
    TestApp app;
};

TEST_F(RealDialogsTest, OpenDialogIsFrenchOffersEveryFileAndOpensTheChoice) {
    const QString noDot = WriteFile("SANSPOINT", "abc");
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
