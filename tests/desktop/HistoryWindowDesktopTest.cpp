// A folder named on the command line: the program's main window starts empty
// and the "Historique des déclenchements" window opens over it (its module
// loaded from beside the program), reads the real camera photos of a card's
// folders to the end, shows the rows obturon3-report --bodies -r gives, and
// closes with Escape, leaving the main window. A reading cancelled halfway
// keeps what it read and offers to close.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "AccessibilityBus.h"
#include "BodyTable.h"
#include "ChildProcess.h"
#include "DesktopSession.h"
#include "QtTempFolder.h"

namespace {

// The table's columns, as the report tool's plain table has them.
const int kColumns = int(BodyColumns().size());

class HistoryWindowDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(card.isValid());
        const QDir fixtures(QStringLiteral(OBTURON3_PHOTO_FIXTURES));
        int copied = 0;
        for (const QString& name : fixtures.entryList({"*.jpg", "*.nef", "*.cr2", "*.pef"})) {
            const QString folder = copied % 2 == 0 ? "DCIM/100NIKON" : "DCIM/101NIKON";
            QDir(card.path()).mkpath(folder);
            ASSERT_TRUE(QFile::copy(fixtures.filePath(name), card.filePath(folder + "/" + name)));
            ++copied;
        }
        ASSERT_GT(copied, 4);
        ASSERT_TRUE(desktop.Start()) << desktop.Error().toStdString();
        ASSERT_TRUE(bus.Start()) << "dbus-daemon could not start";
        bus.Expose(program);
    }

    QStringList Objects(const QString& role) const {
        QStringList names;
        for (const QString& line :
             bus.Probe(desktop, program.Pid(), {"list"}).value_or(QString()).split('\n')) {
            if (line.startsWith(role + '\t')) names << line.mid(role.size() + 1);
        }
        return names;
    }

    // The report tool's plain table of the same card, its cells in reading
    // order, as the window writes them: dates as 03/08/2005, counts with
    // their thousands apart by narrow no-break spaces.
    QStringList ReportCellsAsShown() const {
        QStringList cells = ReportCells();
        const QRegularExpression date(
            QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) \\d{2}:\\d{2}:\\d{2}$"));
        const QRegularExpression count(QStringLiteral("^\\d{4,}$"));
        for (qsizetype i = 0; i < cells.size(); ++i) {
            QString& cell = cells[i];
            if (i % kColumns == 1 || i % kColumns == 2) continue;  // the serials, as written
            if (const auto match = date.match(cell); match.hasMatch()) {
                cell = QStringLiteral("%1/%2/%3")
                           .arg(match.captured(3), match.captured(2), match.captured(1));
            } else if (count.match(cell).hasMatch()) {
                for (qsizetype at = cell.size() - 3; at > 0; at -= 3)
                    cell.insert(at, QChar(0x202F));
            }
        }
        return cells;
    }

    // The same, as the plain table writes them (two spaces or more between
    // cells).
    QStringList ReportCells() const {
        const ChildProcess::Outcome outcome =
            ChildProcess(OBTURON3_REPORT_TOOL)
                .Run({"--bodies", "-r", card.path().toStdString()}, 120000);
        QStringList cells;
        const QStringList lines = QString::fromStdString(outcome.out).split('\n');
        for (qsizetype i = 1; i < lines.size() && !lines[i].isEmpty(); ++i) {
            cells << lines[i].trimmed().split(QRegularExpression(QStringLiteral(" {2,}")));
        }
        return cells;
    }

    QtTempFolder card;
    DesktopSession desktop;
    AccessibilityBus bus;
    DesktopProgram program{desktop, QStringLiteral(OBTURON3_PROGRAM)};
};

TEST_F(HistoryWindowDesktopTest, AFolderOnTheCommandLineOpensItsHistoryReadToTheEnd) {
    ASSERT_TRUE(program.Start({card.path()}));
    const QString history =
        program.WaitForWindow(QStringLiteral("^Historique des déclenchements$"));
    ASSERT_FALSE(history.isEmpty());
    EXPECT_EQ(program.Windows(QStringLiteral("Obturon3$")).size(), 1);  // the main window, empty

    // Read to the end: the button turns to "Fermer", the progress is full.
    EXPECT_TRUE(DesktopSession::WaitUntil(
        [&] { return Objects(QStringLiteral("push button")).contains(QStringLiteral("Fermer")); },
        30000));
    EXPECT_TRUE(Objects(QStringLiteral("progress bar"))
                    .contains(QStringLiteral("Progression de la lecture")));
    const QStringList expected = ReportCellsAsShown();
    ASSERT_EQ(expected.size() % kColumns, 0) << expected.join('|').toStdString();
    ASSERT_GE(expected.size(), 4 * kColumns);  // the fixtures' bodies
    EXPECT_EQ(Objects(QStringLiteral("table cell")), expected);

    desktop.Xdotool({"windowactivate", "--sync", history});
    desktop.Xdotool({"key", "Escape"});
    EXPECT_TRUE(DesktopSession::WaitUntil([&] {
        return program.Windows(QStringLiteral("^Historique des déclenchements$")).isEmpty();
    }));
    EXPECT_EQ(program.Windows(QStringLiteral("Obturon3$")).size(), 1);
    EXPECT_TRUE(program.Running());
}

TEST_F(HistoryWindowDesktopTest, EscapeCancelsAReadingHalfwayAndKeepsWhatWasRead) {
    // The reading waits before the third photo until it is cancelled.
    program.SetEnvironment(QStringLiteral("OBTURON3_HISTORY_HOLD_BEFORE"), QStringLiteral("2"));
    ASSERT_TRUE(program.Start({card.path()}));
    const QString history =
        program.WaitForWindow(QStringLiteral("^Historique des déclenchements$"));
    ASSERT_FALSE(history.isEmpty());
    const auto statusLike = [&](const QString& pattern) {
        const QRegularExpression expression(pattern);
        for (const QString& label : Objects(QStringLiteral("label"))) {
            if (expression.match(label).hasMatch()) return true;
        }
        return false;
    };
    ASSERT_TRUE(DesktopSession::WaitUntil(
        [&] { return statusLike(QStringLiteral("^Lecture : 2 photos sur \\d+$")); }, 30000))
        << Objects(QStringLiteral("label")).join('|').toStdString();
    EXPECT_TRUE(Objects(QStringLiteral("push button")).contains(QStringLiteral("Annuler")));

    desktop.Xdotool({"windowactivate", "--sync", history});
    desktop.Xdotool({"key", "Escape"});
    EXPECT_TRUE(DesktopSession::WaitUntil(
        [&] { return Objects(QStringLiteral("push button")).contains(QStringLiteral("Fermer")); },
        30000));
    EXPECT_TRUE(statusLike(QStringLiteral("^Lecture annulée : 2 photos lues sur \\d+$")))
        << Objects(QStringLiteral("label")).join('|').toStdString();
    // The window stays, with the rows of the photos read before the cancel.
    EXPECT_EQ(program.Windows(QStringLiteral("^Historique des déclenchements$")).size(), 1);
    const QStringList cells = Objects(QStringLiteral("table cell"));
    EXPECT_EQ(cells.size() % kColumns, 0);
    EXPECT_GE(cells.size(), kColumns);
    EXPECT_LT(cells.size(), ReportCells().size());
    EXPECT_TRUE(program.Running());
}

}  // namespace

namespace {

// Fichier > Historique d'un dossier..., by its access keys as a keyboard user
// goes: the folder dialog comes up over the main window, takes a typed path,
// and the history window of that folder opens.
TEST_F(HistoryWindowDesktopTest, TheFileMenuOpensAFoldersHistoryThroughAFolderDialog) {
    ASSERT_TRUE(program.Start());
    const QString main = program.WaitForWindow(QStringLiteral("Obturon3$"));
    ASSERT_FALSE(main.isEmpty());
    desktop.Xdotool({"windowactivate", "--sync", main});
    desktop.Xdotool({"key", "alt+f"});
    desktop.Xdotool({"key", "h"});
    const QString dialog = program.WaitForWindow(QStringLiteral("^Historique d'un dossier$"));
    ASSERT_FALSE(dialog.isEmpty()) << "no folder dialog";
    desktop.Xdotool({"windowactivate", "--sync", dialog});
    DesktopSession::Pause(300);
    desktop.Xdotool({"type", "--delay", "20", card.path()});
    desktop.Xdotool({"key", "Return"});
    // Return may first enter the folder typed; a second one chooses it.
    if (program.WaitForWindow(QStringLiteral("^Historique des déclenchements$"), 3000).isEmpty()) {
        desktop.Xdotool({"key", "Return"});
    }
    const QString history =
        program.WaitForWindow(QStringLiteral("^Historique des déclenchements$"));
    ASSERT_FALSE(history.isEmpty()) << "no history window";
    EXPECT_TRUE(program.Windows(QStringLiteral("^Historique d'un dossier$")).isEmpty());
    EXPECT_TRUE(DesktopSession::WaitUntil(
        [&] { return Objects(QStringLiteral("push button")).contains(QStringLiteral("Fermer")); },
        30000));
}

}  // namespace
