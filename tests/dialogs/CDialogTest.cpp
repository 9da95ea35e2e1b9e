/*
 * Tests how CDialog turns a DialogTemplate into a QDialog, shows it modally and reports how it
 * ended. Most tests build the box from kSample and reach it in one of two ways: Inspect swaps the
 * modal runner for one that only looks at the box, while a ModalDriver acts on it from inside the
 * real event loop. Controls are found by their index in the template, so tests that name an index
 * depend on the order of kSample's items. The modal runner is set for CDialog as a whole, not for
 * one dialog, so code that replaces it must put the former one back.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include "CDialog.h"
#include "CDialogBuilder.h"
#include "CDialogStaticText.h"
#include "DialogUnits.h"
#include "ModalDriver.h"
#include "ProgramResources.h"

namespace {

using Kind = DialogItemTemplate::Kind;

// Differs from IDOK and IDCANCEL, so a click on the button that carries it must leave the box
// open.
constexpr int kOtherButton = 5;

// Every kind of control, with buttons that end the box and one that does not.
const DialogTemplate kSample = {
    7,
    "Essai",
    "MS Sans Serif",
    8,
    200,
    100,
    {
        {.kind = Kind::Static,
         .text = "Un  deux\ntrois & quatre",
         .x = 10,
         .y = 10,
         .cx = 100,
         .cy = 20,
         .noPrefix = true},
        {.kind = Kind::DefPushButton,
         .id = CDialog::IDOK,
         .text = "OK",
         .x = 140,
         .y = 10,
         .cx = 50,
         .cy = 14,
         .tabStop = true},
        {.kind = Kind::Static, .text = "&Fichier && co", .x = 10, .y = 34, .cx = 100, .cy = 8},
        {.kind = Kind::PushButton,
         .id = CDialog::IDCANCEL,
         .text = "Annuler",
         .x = 140,
         .y = 30,
         .cx = 50,
         .cy = 14,
         .tabStop = true},
        {.kind = Kind::PushButton,
         .id = kOtherButton,
         .text = "Autre",
         .x = 140,
         .y = 50,
         .cx = 50,
         .cy = 14},
        {.kind = Kind::GroupBox, .text = "", .x = 5, .y = 50, .cx = 120, .cy = 40},
        {.kind = Kind::Icon,
         .text = ProgramResources::kIconPath,
         .x = 10,
         .y = 60,
         .cx = 20,
         .cy = 20},
    }};

// Looks the control up by the object name the builder derives from its index. The search stops at
// direct children, so widgets nested inside a control are not matched; the result is null when no
// child has that name.
QWidget* Control(QDialog& box, int index) {
    return box.findChild<QWidget*>(CDialogBuilder::ItemName(index), Qt::FindDirectChildrenOnly);
}

// Runs DoModal with a runner that looks at the built box instead of running it.
int Inspect(CDialog& dialog, const std::function<void(QDialog&)>& look) {
    // The box is already built when the runner is called, and Box() is null again once DoModal has
    // returned, so the runner is the only place to look at it. The IDOK returned here stands in
    // for a user's way of ending the box.
    const CDialog::ModalRunner previous = CDialog::SetModalRunner([&](CDialog& d) {
        look(*d.Box());
        return CDialog::IDOK;
    });
    const int code = dialog.DoModal();
    // The runner above holds look by reference, so leaving it installed would let a later DoModal
    // call through a dead reference. A failed ASSERT inside look only leaves look, so this line is
    // still reached.
    CDialog::SetModalRunner(previous);
    return code;
}

// Gives each test its own main window, hidden until ShowMainWindowAt is called.
class CDialogTest : public ::testing::Test {
protected:
    // kSample holds an icon control, and a box whose picture cannot be found fails to open, so the
    // pictures must be there before any dialog is run.
    void SetUp() override { ProgramResources::LoadPictures(); }
    void TearDown() override { m_mainWindow.hide(); }

    // setGeometry places the area inside the frame, which is why the centring test works with
    // frameGeometry instead of the rectangle given here.
    void ShowMainWindowAt(const QRect& geometry) {
        m_mainWindow.setGeometry(geometry);
        m_mainWindow.show();
        m_mainWindow.activateWindow();
    }

    QMainWindow m_mainWindow;
};

TEST_F(CDialogTest, PlacesEveryControlAtItsTemplateRectangle) {
    CDialog dialog(kSample);
    Inspect(dialog, [](QDialog& box) {
        // The units come from the font the box really uses, so the expected pixels follow whatever
        // font face the machine supplies.
        const DialogUnits units(box.font());
        EXPECT_EQ(box.windowTitle(), "Essai");
        EXPECT_EQ(box.size(), units.ToPixels(200, 100));
        EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "the box must not resize";
        for (std::size_t i = 0; i < kSample.items.size(); ++i) {
            const DialogItemTemplate& item = kSample.items[i];
            QWidget* control = Control(box, static_cast<int>(i));
            ASSERT_NE(control, nullptr) << "control " << i;
            EXPECT_EQ(control->property("controlId").toInt(), item.id);
            // With base units of 6 by 13, the OK button's 140, 10, 50, 14 becomes 210, 16, 75, 23:
            // x values are multiplied by 6/4 and y values by 13/8, then rounded.
            const QRect expected = units.ToPixels(item.x, item.y, item.cx, item.cy);
            if (item.kind == Kind::Icon) {
                // A picture control keeps its picture's own size.
                EXPECT_EQ(control->geometry(), QRect(expected.topLeft(), QSize(32, 32)));
                auto* label = qobject_cast<QLabel*>(control);
                ASSERT_NE(label, nullptr);
                EXPECT_FALSE(label->pixmap().isNull());
            } else {
                EXPECT_EQ(control->geometry(), expected) << "control " << i;
            }
        }
        // Index 5 is the empty group box, 1 the OK button and 3 Annuler. The loop above has
        // already asserted that these controls exist.
        EXPECT_TRUE(qobject_cast<QGroupBox*>(Control(box, 5))->title().isEmpty());
        EXPECT_TRUE(qobject_cast<QPushButton*>(Control(box, 1))->isDefault());
        EXPECT_FALSE(qobject_cast<QPushButton*>(Control(box, 3))->isDefault());
    });
}

TEST_F(CDialogTest, StaticTextsKeepBlanksAndLineFeedsAndReadAccessKeysAsTold) {
    struct Case {
        const char* text;
        bool noPrefix;
        const char* shown;
    };
    // Without noPrefix, a double & gives one & and a single & is dropped as an access key mark. In
    // "a&&&b" the first two make the & and the third marks the b, which leaves "a&b"; a lone & at
    // the end just vanishes. With noPrefix the text stays as it is.
    const Case cases[] = {
        {"Un  deux\ntrois & quatre", true, "Un  deux\ntrois & quatre"},
        {"&Fichier && co", false, "Fichier & co"},
        {"fin &", false, "fin "},
        {"a&&&b", false, "a&b"},
        {"  \n\n  ", false, "  \n\n  "},
    };
    for (const Case& c : cases) {
        DialogItemTemplate item{.kind = Kind::Static, .text = c.text, .noPrefix = c.noPrefix};
        EXPECT_EQ(CDialogBuilder::StaticText(item), QString::fromUtf8(c.shown)) << c.text;
    }
    CDialog dialog(kSample);
    Inspect(dialog, [](QDialog& box) {
        auto* label = qobject_cast<QLabel*>(Control(box, 0));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "Un  deux\ntrois & quatre");
        // Plain text keeps the double blank and the line feed, which rich text would collapse into
        // single blanks.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_TRUE(label->wordWrap());
    });
}

TEST(CDialogStaticText, BreaksAtLineFeedsAndWordEndsKeepingBlanks) {
    const QFont font = DialogUnits::TemplateFont("MS Sans Serif", 8);
    // Far wider than the short texts tested with it, so that only line feeds can break them.
    const int wide = 1000;
    // Two line feeds in a row give an empty line between them, and the blank after c stays.
    EXPECT_EQ(CDialogStaticText::WrapLines("a  b\n\nc ", font, wide),
              (QStringList{"a  b", "", "c "}));
    // Empty text still makes one line, not zero.
    EXPECT_EQ(CDialogStaticText::WrapLines("", font, wide), QStringList{""});

    const QString words = "un deux trois quatre cinq six sept huit neuf dix";
    // Room for two of the middling words and a blank, so the ten words need more than three lines.
    const int narrow = QFontMetrics(font).horizontalAdvance("quatre cinq ");
    const QStringList lines = CDialogStaticText::WrapLines(words, font, narrow);
    EXPECT_GT(lines.size(), 3);
    // Joining with nothing between the lines must give back the text, so the blank at each break
    // has to stay in one of the two lines.
    EXPECT_EQ(lines.join(QString()), words) << "wrapping drops or adds nothing";
    for (const QString& line : lines) {
        // Trimmed first, because the blank kept at the end of a line may stick out past the width.
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(line.trimmed()), narrow)
            << line.toStdString();
        EXPECT_FALSE(line.startsWith(u' ')) << "lines break at word ends";
    }
}

TEST_F(CDialogTest, OnlyTabStopsTakeTheFocusAndTheFirstHasItAtOpening) {
    ShowMainWindowAt(QRect(100, 100, 480, 380));
    CDialog dialog(kSample);
    QList<int> focusedIds;
    ModalDriver driver([&](QDialog& box) {
        for (std::size_t i = 0; i < kSample.items.size(); ++i) {
            const Qt::FocusPolicy expected =
                kSample.items[i].tabStop ? Qt::StrongFocus : Qt::NoFocus;
            // This covers the Autre button too: it can be clicked, but without tabStop it must
            // refuse the focus.
            EXPECT_EQ(Control(box, static_cast<int>(i))->focusPolicy(), expected)
                << "control " << i;
        }
        // Tab goes round the tab stops in template order.
        for (int step = 0; step < 3; ++step) {
            // Two tab stops and three steps: the third reading shows that Tab wraps from Annuler
            // back to OK.
            QWidget* focused = QApplication::focusWidget();
            // A missing focus is recorded as 0, so the comparison after DoModal fails where a null
            // widget would crash here.
            focusedIds << (focused ? focused->property("controlId").toInt() : 0);
            if (focused) QTest::keyClick(focused, Qt::Key_Tab);
        }
        // Ends the modal loop with a normal result; otherwise DoModal would go on until the driver
        // gives up on the box.
        box.accept();
    });
    dialog.DoModal();
    EXPECT_EQ(focusedIds, (QList<int>{CDialog::IDOK, CDialog::IDCANCEL, CDialog::IDOK}));
}

TEST_F(CDialogTest, EachWayOfEndingGivesItsCode) {
    struct Case {
        const char* name;
        ModalDriver::Action action;
        int code;
    };
    const Case cases[] = {
        {"Enter", ModalDriver::PressEnter, CDialog::IDOK},
        {"Escape", ModalDriver::PressEscape, CDialog::IDCANCEL},
        {"OK", [](QDialog& box) { ModalDriver::ClickButton(box, CDialog::IDOK); }, CDialog::IDOK},
        {"Annuler", [](QDialog& box) { ModalDriver::ClickButton(box, CDialog::IDCANCEL); },
         CDialog::IDCANCEL},
        {"close box", ModalDriver::CloseBox, CDialog::IDCANCEL},
        {"a button without a command, then the close box",
         [](QDialog& box) {
             // No command answers this button, so the box must survive the click, and the code
             // comes from the close that follows.
             ModalDriver::ClickButton(box, kOtherButton);
             EXPECT_TRUE(box.isVisible()) << "that button must not end the box";
             box.close();
         },
         CDialog::IDCANCEL},
    };
    for (const Case& c : cases) {
        CDialog dialog(kSample);
        // The driver must exist before DoModal, which blocks until the box ends. It acts only
        // once, so each case gets a new one, along with a new dialog.
        ModalDriver driver(c.action);
        EXPECT_EQ(dialog.DoModal(), c.code) << c.name;
        // Shows that the driver's action really ran, so the code can be put down to it.
        EXPECT_TRUE(driver.Acted()) << c.name;
        EXPECT_EQ(dialog.Box(), nullptr);
    }
}

TEST_F(CDialogTest, FailsAtOnceWhenTheBoxCannotBeMade) {
    DialogTemplate noSize = kSample;
    // A width of zero is enough to make the template unusable.
    noSize.cx = 0;
    DialogTemplate missingPicture = kSample;
    // Relies on the icon being the last item of kSample; an item added after it would receive the
    // path instead.
    missingPicture.items.back().text = ":/res/nothing-here.png";

    bool ran = false;
    // Only records that it was called: both failures must come before the runner gets its turn.
    const CDialog::ModalRunner previous = CDialog::SetModalRunner([&](CDialog&) {
        ran = true;
        return CDialog::IDOK;
    });
    EXPECT_EQ(CDialog(noSize).DoModal(), CDialog::kFailed);
    EXPECT_EQ(CDialog(missingPicture).DoModal(), CDialog::kFailed);
    CDialog::SetModalRunner(previous);
    EXPECT_FALSE(ran);
}

TEST_F(CDialogTest, IsOwnedByTheMainWindowAndCentredOverItWhereverItMoved) {
    // The second place shows that the position is worked out from where the main window is at each
    // opening.
    for (const QRect& place : {QRect(300, 150, 480, 380), QRect(40, 60, 480, 380)}) {
        ShowMainWindowAt(place);
        CDialog dialog(kSample);
        Inspect(dialog, [&](QDialog& box) {
            EXPECT_EQ(dialog.Owner(), &m_mainWindow);
            EXPECT_EQ(box.parentWidget(), &m_mainWindow);
            EXPECT_EQ(box.windowModality(), Qt::WindowModal);
            // The box is not on screen yet and has no frame of its own to measure, so the main
            // window's frame is taken as its likely size.
            const QSize frameExtra = m_mainWindow.frameGeometry().size() - m_mainWindow.size();
            const QRect boxFrame(box.pos(), box.size() + frameExtra);
            const QPoint offset = boxFrame.center() - m_mainWindow.frameGeometry().center();
            // Two pixels in all leave room for halves rounded by one pixel on each axis.
            EXPECT_LE(offset.manhattanLength(), 2)
                << "main window at " << place.x() << "," << place.y();
        });
    }
}

TEST_F(CDialogTest, AGivenParentOwnsTheBoxThroughItsWindow) {
    ShowMainWindowAt(QRect(100, 100, 480, 380));
    QWidget other;
    // Passing the child rather than its window shows that the owner is the top-level window around
    // the given widget. The child is deleted with its parent.
    auto* child = new QWidget(&other);
    other.setGeometry(500, 300, 200, 150);
    other.show();
    CDialog dialog(kSample, child);
    Inspect(dialog, [&](QDialog& box) {
        EXPECT_EQ(dialog.Owner(), &other);
        EXPECT_EQ(box.parentWidget(), &other);
    });
}

TEST_F(CDialogTest, EveryOpeningBuildsAFreshBox) {
    ShowMainWindowAt(QRect(100, 100, 480, 380));
    CDialog dialog(kSample);
    // Turns null by itself when the box is destroyed, which makes the check after the first
    // opening possible.
    QPointer<QDialog> first;
    Inspect(dialog, [&](QDialog& box) {
        first = &box;
        // Changes a text and the position, the two things that would show if the second opening
        // reused this box.
        qobject_cast<QLabel*>(Control(box, 0))->setText("changé");
        box.move(0, 0);
    });
    EXPECT_TRUE(first.isNull()) << "the box must be gone once ended";
    Inspect(dialog, [&](QDialog& box) {
        EXPECT_EQ(qobject_cast<QLabel*>(Control(box, 0))->text(), "Un  deux\ntrois & quatre");
        // Centred over the main window again, a box of about 300 by 163 pixels lands near 190,
        // 209, far from the corner it was moved to.
        EXPECT_NE(box.pos(), QPoint(0, 0));
    });
}

TEST_F(CDialogTest, TheRealModalLoopRunsTheBoxAsTheModalWidget) {
    ShowMainWindowAt(QRect(100, 100, 480, 380));
    CDialog dialog(kSample);
    bool wasModal = false;
    ModalDriver driver([&](QDialog& box) {
        // While the loop runs, Box() must point to the very widget that Qt reports as modal.
        wasModal = box.isModal() && dialog.Box() == &box;
        ModalDriver::PressEnter(box);
    });
    EXPECT_EQ(dialog.DoModal(), CDialog::IDOK);
    EXPECT_TRUE(wasModal);
}

}  // namespace
