/*
 * Checks the About and Usage boxes against tables of what they must show, then checks how they
 * open and end. Each row of kBoxes joins an expected layout to a function that makes the dialog,
 * and the first two tests run over all the rows. The layout test replaces the modal runner and
 * passes each control to ExpectControl, while the ending test lets a ModalDriver act in the real
 * modal loop. Positions are written in dialog units and turned into pixels with the box's own
 * font.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <memory>

#include "CAboutDialog.h"
#include "CDialogBuilder.h"
#include "CDialogStaticText.h"
#include "CUsageDialog.h"
#include "DialogUnits.h"
#include "ModalDriver.h"
#include "ProgramResources.h"

namespace {

// Decides which widget class and which properties ExpectControl checks: QLabel for Text and
// Picture, QAbstractButton for Button and QGroupBox for Frame.
enum class Shows { Text, Button, Frame, Picture };

struct ExpectedControl {
    Shows shows;
    const char* text;
    QRect units;  // x, y, width, height in dialog units
};

// A control's place in the vector is the index used to find it in the box, so the order counts as
// much as the contents.
struct ExpectedBox {
    const char* caption;
    QSize units;
    std::vector<ExpectedControl> controls;  // template order
};

// Written out here instead of being read from ProgramResources, so a change to the template shows
// up as a failure. Texts are compared character for character, double blanks included. With base
// units of 6 by 13, the 235 by 233 units make a box of 353 by 379 pixels.
const ExpectedBox kAbout = {
    "A propos de Obturon",
    {235, 233},
    {
        {Shows::Text, "Obturon version 3.03", {61, 15, 87, 8}},
        {Shows::Button, "OK", {167, 16, 50, 14}},
        {Shows::Picture, "", {21, 19, 20, 20}},
        {Shows::Text,
         "Ce programme permet de connaître le nombre de délcenchements réalisés par un Nikon D70, "
         "à partir d'une photo prise par l'appareil au format jpeg.",
         {41, 57, 168, 29}},
        {Shows::Text,
         "L'utilisation es simple : il suffit d'ouvrir une photo au format jpeg prise par "
         "l'appareil et le nombre de déclenchements s'inscrit automatiquement en hexa et en "
         "décimal. \nLe programme permet aussi de contrôler le numéro de série interne de "
         "l'appareil.",
         {41, 94, 173, 55}},
        {Shows::Frame, "", {30, 152, 183, 46}},
        {Shows::Text,
         "N'utiliser que des photos au format jpeg non retouchées, certains logiciels de post "
         "traitement altérant les métadonnées  les rendant inexploitables par le programme",
         {38, 159, 163, 36}},
    },
};

// The OK button comes first in the template although it sits at the bottom of the box, so the
// order here is not the order on screen.
const ExpectedBox kUsage = {
    "Mode d'emploi",
    {271, 202},
    {
        {Shows::Button, "OK", {197, 170, 50, 14}},
        {Shows::Text, "Comment utiliser Obturon ?", {25, 18, 215, 12}},
        {Shows::Frame, "", {27, 31, 220, 134}},
        {Shows::Text,
         "L'utilisation de ce programme est très simple\n\n- Choisir tout d'abord un appareil en "
         "cliquant sur l'icone correspondant.\n- Cliquer ensuite sur l'icone de gauche (style "
         "NikonView) pour ouvrir la boite de dialogue où vous choisirez la photo à charger.",
         {36, 42, 205, 50}},
        {Shows::Text,
         "- Sélectionner la photo qui se chargera en mémoire.\n- L'analyse de la photo se fait "
         "instantanément, les renseignements demandés sont affichés si disponibles (selon le "
         "type d'appareil).",
         {36, 92, 201, 35}},
        {Shows::Text,
         "Les métadonnées des D50 , D2X , D2H(s) et D200 ne contiennent aucune donnée sur le "
         "Numéro de série interne de l'appareil, contrairement à celles du D70. ",
         {35, 132, 204, 24}},
    },
};

// The dialog is made by a function because every run needs a new one; name only labels failures.
struct Box {
    const char* name;
    const ExpectedBox* expected;
    std::function<std::unique_ptr<CDialog>()> make;
};

// A box added here is covered by both tests that loop over the table.
const Box kBoxes[] = {
    {"About", &kAbout, [] { return std::make_unique<CAboutDialog>(); }},
    {"Usage", &kUsage, [] { return std::make_unique<CUsageDialog>(); }},
};

// Returns null when the box has no direct child for that index, which ExpectControl turns into a
// failure.
QWidget* Control(QDialog& box, std::size_t index) {
    return box.findChild<QWidget*>(CDialogBuilder::ItemName(static_cast<int>(index)),
                                   Qt::FindDirectChildrenOnly);
}

// A failed ASSERT leaves only this function, so the caller still goes on to the next control; the
// trace tells which one failed.
void ExpectControl(QDialog& box, std::size_t index, const ExpectedControl& expected,
                   const DialogUnits& units) {
    SCOPED_TRACE(testing::Message() << "control " << index);
    QWidget* control = Control(box, index);
    ASSERT_NE(control, nullptr);
    // With base units of 6 by 13, the first About text at 61, 15, 87, 8 becomes 92, 24, 131, 13
    // pixels.
    const QRect pixels = units.ToPixels(expected.units.x(), expected.units.y(),
                                        expected.units.width(), expected.units.height());
    const QString text = QString::fromUtf8(expected.text);
    switch (expected.shows) {
        case Shows::Text: {
            ASSERT_NE(qobject_cast<QLabel*>(control), nullptr);
            EXPECT_EQ(qobject_cast<QLabel*>(control)->text(), text);
            EXPECT_EQ(control->geometry(), pixels);
            // No line may be cut off at the bottom of the rectangle.
            const int lines =
                CDialogStaticText::WrapLines(text, control->font(), control->width()).size();
            // Wraps the text to the label's real width and compares the height of all its lines
            // with the label's. A height of 8 units is 13 pixels at a base height of 13, room for
            // a single line of 13 pixels, so a text that wraps once more than planned fails here.
            EXPECT_LE(lines * QFontMetrics(control->font()).height(), control->height())
                << lines << " lines";
            break;
        }
        case Shows::Button:
            ASSERT_NE(qobject_cast<QAbstractButton*>(control), nullptr);
            EXPECT_EQ(qobject_cast<QAbstractButton*>(control)->text(), text);
            // The buttons in both tables are OK buttons, so the id is fixed here and has no field
            // in ExpectedControl.
            EXPECT_EQ(control->property("controlId").toInt(), CDialog::IDOK);
            EXPECT_EQ(control->geometry(), pixels);
            break;
        case Shows::Frame:
            ASSERT_NE(qobject_cast<QGroupBox*>(control), nullptr);
            EXPECT_TRUE(qobject_cast<QGroupBox*>(control)->title().isEmpty());
            EXPECT_EQ(control->geometry(), pixels);
            break;
        case Shows::Picture: {
            auto* label = qobject_cast<QLabel*>(control);
            ASSERT_NE(label, nullptr);
            // Compared as a pixmap holds them (premultiplied alpha): the
            // soft edges of the icon do not survive the way back unchanged.
            const QImage shown =
                label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage icon = QImage(ProgramResources::kIconPath)
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(shown, icon) << "the About box shows the program's icon";
            // Only the corner is compared: a picture control takes its size from the picture, not
            // from the template.
            EXPECT_EQ(control->pos(), pixels.topLeft());
            break;
        }
    }
}

// Keeps a main window on screen for each test. The dialogs in kBoxes are made without a parent, so
// this is the window they must find as their owner.
class InformationDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_mainWindow.setGeometry(120, 80, 480, 380);
        m_mainWindow.show();
    }
    QMainWindow m_mainWindow;
};

TEST_F(InformationDialogsTest, ShowExactlyTheirTextsAtTheirPlaces) {
    for (const Box& b : kBoxes) {
        SCOPED_TRACE(b.name);
        std::unique_ptr<CDialog> dialog = b.make();
        // Looks at the built box without running it. The checks have to happen in here, because
        // the box exists only while DoModal is running.
        const CDialog::ModalRunner previous = CDialog::SetModalRunner([&](CDialog& d) {
            QDialog& box = *d.Box();
            const DialogUnits units(box.font());
            EXPECT_EQ(box.windowTitle(), QString::fromUtf8(b.expected->caption));
            EXPECT_EQ(box.size(),
                      units.ToPixels(b.expected->units.width(), b.expected->units.height()));
            const auto controls = box.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            // The loop below only visits expected controls, so this count is what catches an extra
            // one in the box.
            EXPECT_EQ(static_cast<std::size_t>(controls.size()), b.expected->controls.size());
            for (std::size_t i = 0; i < b.expected->controls.size(); ++i) {
                ExpectControl(box, i, b.expected->controls[i], units);
            }
            return CDialog::IDOK;
        });
        EXPECT_EQ(dialog->DoModal(), CDialog::IDOK);
        // Put back before the next turn of the loop, since the runner refers to this turn's b.
        CDialog::SetModalRunner(previous);
    }
}

TEST_F(InformationDialogsTest, OpenOverTheMainWindowWithOkFocusedAndEndEveryWay) {
    struct Ending {
        const char* name;
        ModalDriver::Action action;
        int code;
    };
    // Neither box has a Cancel button, yet Escape and the close box must still give IDCANCEL.
    const Ending endings[] = {
        {"Enter", ModalDriver::PressEnter, CDialog::IDOK},
        {"Escape", ModalDriver::PressEscape, CDialog::IDCANCEL},
        {"OK", [](QDialog& box) { ModalDriver::ClickButton(box, CDialog::IDOK); }, CDialog::IDOK},
        {"close box", ModalDriver::CloseBox, CDialog::IDCANCEL},
    };
    for (const Box& b : kBoxes) {
        for (const Ending& e : endings) {
            SCOPED_TRACE(testing::Message() << b.name << ", " << e.name);
            std::unique_ptr<CDialog> dialog = b.make();
            // Both flags start as false, so the test also fails if the driver never gets to act.
            bool okFocused = false;
            bool ownedByMainWindow = false;
            // Focus and parent are read before the action, because the action ends the box.
            ModalDriver driver([&](QDialog& box) {
                okFocused =
                    QApplication::focusWidget() &&
                    QApplication::focusWidget()->property("controlId").toInt() == CDialog::IDOK;
                ownedByMainWindow = box.parentWidget() == &m_mainWindow;
                e.action(box);
            });
            EXPECT_EQ(dialog->DoModal(), e.code);
            EXPECT_TRUE(okFocused);
            EXPECT_TRUE(ownedByMainWindow);
        }
    }
}

TEST_F(InformationDialogsTest, UsageBoxBelongsToTheParentGiven) {
    QWidget parent;
    parent.setGeometry(400, 300, 300, 200);
    parent.show();
    CUsageDialog dialog(&parent);
    // The owner is known without opening the box. The parent is itself a top-level window, so it
    // is the owner directly.
    EXPECT_EQ(dialog.Owner(), &parent);
}

}  // namespace
