// The history window of a folder: filled from crafted photos in sub-folders,
// its rows those of obturon3-report --bodies -r on the same folder; cancelled
// partway; closed while reading; the chart of the bodies picked in the table;
// a folder's name shown as written; a window that fits its screen.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <atomic>
#include <filesystem>
#include <optional>

#include "BodyHistoryWindow.h"
#include "BodyTableModel.h"
#include "ChildProcess.h"
#include "CraftedPhotos.h"
#include "ExifBuilder.h"
#include "QtPrinters.h"
#include "TempFolder.h"

namespace {

using Rows = QList<QStringList>;

class HistoryWindowTest : public ::testing::Test {
protected:
    void Photo(const std::string& name, std::string_view model, std::string_view serial,
               std::string_view date, std::optional<std::uint32_t> count) {
        std::filesystem::create_directories(
            std::filesystem::path(m_card.PathOf(name)).parent_path());
        m_card.Write(name, CraftedPhotos::NikonExif(model, serial, date, count));
    }

    // A card as a camera fills it, in two folders: two D200 bodies
    // interleaved, the first running backwards on the 5th, a photo without a
    // count, one without a date; a file that is no photo and one that is not
    // named like one.
    void WriteCard() {
        Photo("DCIM/100NIKON/01.jpg", "NIKON D200", "111", "2020:01:01 10:00:00", 1000);
        Photo("DCIM/100NIKON/02.jpg", "NIKON D200", "222", "2020:01:01 11:00:00", 50000);
        Photo("DCIM/101NIKON/03.jpg", "NIKON D200", "111", "2020:01:03 10:00:00", 1200);
        Photo("DCIM/101NIKON/04.jpg", "NIKON D200", "222", "2020:01:03 11:00:00", std::nullopt);
        Photo("DCIM/101NIKON/05.jpg", "NIKON D200", "111", "2020:01:05 10:00:00", 1100);
        Photo("DCIM/101NIKON/06.jpg", "NIKON D200", "222", "", 50100);
        Photo("DCIM/101NIKON/07.nef", "NIKON D80", "", "2021:06:01 12:00:00", 7);
        m_card.Write("DCIM/101NIKON/broken.jpg", "not a photo");
        m_card.Write("DCIM/notes.txt", "not read");
    }

    QString Card() const { return QString::fromStdString(m_card.Path().string()); }

    static Rows TableOf(const BodyHistoryWindow& window) {
        const QAbstractItemModel* model = window.findChild<QTableView*>()->model();
        Rows rows;
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c) {
                cells << model->index(r, c).data().toString();
            }
            rows << cells;
        }
        return rows;
    }

    // The plain table of obturon3-report --bodies -r, its cells apart (two
    // spaces or more between them), as the window writes them: counts with
    // their thousands apart by narrow no-break spaces, dates as 04/05/2006.
    Rows ReportTableAsShown() const {
        Rows rows = ReportTable();
        const QRegularExpression date(
            QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}:\\d{2}):\\d{2}$"));
        const QRegularExpression count(QStringLiteral("^\\d+$"));
        for (QStringList& cells : rows) {
            for (qsizetype column = 0; column < cells.size(); ++column) {
                QString& cell = cells[column];
                if (column == 1) continue;  // the serial number, as written
                if (const auto match = date.match(cell); match.hasMatch()) {
                    cell = QStringLiteral("%1/%2/%3")
                               .arg(match.captured(3), match.captured(2), match.captured(1));
                } else if (count.match(cell).hasMatch() && cell.size() > 3) {
                    for (qsizetype at = cell.size() - 3; at > 0; at -= 3) {
                        cell.insert(at, QChar(0x202F));
                    }
                }
            }
        }
        return rows;
    }

    Rows ReportTable() const {
        const ChildProcess::Outcome outcome =
            ChildProcess(OBTURON3_REPORT_TOOL)
                .Run({"--bodies", "-r", m_card.Path().string()}, 120000);
        EXPECT_TRUE(outcome.ended);
        Rows rows;
        const QStringList lines = QString::fromStdString(outcome.out).split(QLatin1Char('\n'));
        for (qsizetype i = 1; i < lines.size() && !lines[i].isEmpty(); ++i) {
            rows << lines[i].trimmed().split(QRegularExpression(QStringLiteral(" {2,}")));
        }
        return rows;
    }

    // Lets the window look at the reading until it has ended; the deadline
    // only keeps a broken reader from holding the test.
    static void WaitUntilRead(BodyHistoryWindow& window) {
        const QDeadlineTimer deadline(60000);
        while (!window.IsUpToDate() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            window.Refresh();
        }
        ASSERT_TRUE(window.IsUpToDate());
    }

    static QString Status(const BodyHistoryWindow& window) {
        return window.findChild<QLabel*>(QStringLiteral("status"))->text();
    }

    TempFolder m_card;
};

TEST_F(HistoryWindowTest, ShowsTheBodiesOfEveryPhotoUnderTheFolderAsTheReportDoes) {
    WriteCard();
    BodyHistoryWindow window(Card());
    window.show();
    WaitUntilRead(window);

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Historique des déclenchements"));
    const Rows rows = TableOf(window);
    EXPECT_EQ(rows, ReportTableAsShown());
    ASSERT_EQ(rows.size(), 4);  // D200 111, D200 222, D80, the file that is no photo
    const auto* table = window.findChild<QTableView*>();
    const QAbstractItemModel* model = table->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Appareil"));
    EXPECT_EQ(table->accessibleName(), QStringLiteral("Appareils"));
    int backwardsColumn = 0;
    while (backwardsColumn < model->columnCount() &&
           model->headerData(backwardsColumn, Qt::Horizontal).toString() != "En recul") {
        ++backwardsColumn;
    }
    int first = 0;
    while (first < rows.size() && rows[first][1] != QStringLiteral("111")) ++first;
    ASSERT_LT(first, rows.size());
    EXPECT_EQ(rows[first][backwardsColumn], QStringLiteral("1"));
    EXPECT_TRUE(model->index(first, backwardsColumn)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .endsWith(QString::fromStdString(m_card.PathOf("DCIM/101NIKON/05.jpg"))));

    const auto* progress = window.findChild<QProgressBar*>();
    EXPECT_EQ(progress->accessibleName(), QStringLiteral("Progression de la lecture"));
    EXPECT_EQ(progress->maximum(), 8);
    EXPECT_EQ(progress->value(), 8);
    EXPECT_EQ(Status(window), QStringLiteral("8 photos lues"));
    EXPECT_EQ(window.findChild<QPushButton*>()->text(), QStringLiteral("Fermer"));

    QStringList legend;
    QChart* chart = window.findChild<QChartView*>()->chart();
    for (const QAbstractSeries* series : chart->series()) legend << series->name();
    EXPECT_EQ(legend,
              (QStringList{QStringLiteral("NIKON D200 n° 111"), QStringLiteral("NIKON D200 n° 222"),
                           QStringLiteral("NIKON D80")}));
    const auto* line = static_cast<const QLineSeries*>(chart->series().front());
    EXPECT_EQ(line->count(), 3);  // 1000, 1200, then 1100 on three days
}

TEST_F(HistoryWindowTest, EscapeStopsTheReadingAndKeepsWhatWasRead) {
    WriteCard();
    std::atomic<bool> reached{false};
    std::atomic<std::size_t> lastAsked{0};
    BodyHistoryWindow window(Card(), nullptr,
                             [&](std::size_t index, const std::atomic<bool>& stop) {
                                 lastAsked = index;
                                 if (index != 2) return;
                                 reached = true;
                                 reached.notify_all();
                                 stop.wait(false);  // held here until the reading is stopped
                             });
    window.show();
    reached.wait(false);
    QTest::keyClick(&window, Qt::Key_Escape);
    WaitUntilRead(window);

    EXPECT_EQ(lastAsked, 2u);
    EXPECT_EQ(TableOf(window).size(), 2);  // the first two photos: D200 111 and D200 222
    EXPECT_EQ(Status(window), QStringLiteral("Lecture annulée : 2 photos lues sur 8"));
    EXPECT_EQ(window.findChild<QProgressBar*>()->value(), 2);
    auto* button = window.findChild<QPushButton*>();
    EXPECT_EQ(button->text(), QStringLiteral("Fermer"));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(window.isVisible());  // the rows read stay on screen

    QTest::keyClick(&window, Qt::Key_Escape);  // once read, Escape closes
    EXPECT_FALSE(window.isVisible());
}

// While the first photos are read the chart says so, never that there is
// nothing to draw; the first dated rows are drawn as soon as the table
// shows them, not at the chart's next turn a second later.
TEST_F(HistoryWindowTest, TheChartDrawsTheFirstDatedRowsAtOnce) {
    WriteCard();
    std::atomic<bool> reached{false};
    BodyHistoryWindow window(Card(), nullptr,
                             [&](std::size_t index, const std::atomic<bool>& stop) {
                                 if (index != 2) return;
                                 reached = true;
                                 reached.notify_all();
                                 stop.wait(false);  // held until the window closes
                             });
    const auto title = [&] { return window.findChild<QChartView*>()->chart()->title(); };
    EXPECT_TRUE(title().startsWith(QStringLiteral("Lecture des photos"))) << title().toStdString();
    window.show();
    reached.wait(false);
    const QDeadlineTimer deadline(30000);
    while (TableOf(window).size() < 2 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        window.Refresh();
    }
    ASSERT_EQ(TableOf(window).size(), 2);
    EXPECT_FALSE(title().startsWith(QStringLiteral("Rien à tracer"))) << title().toStdString();
    EXPECT_EQ(window.findChild<QChartView*>()->chart()->series().size(), 2)
        << "the two dated bodies the table shows";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.findChild<QChartView*>())->role(),
              QAccessible::Chart)
        << "a screen reader meets a chart, not a filler";
    window.close();
}

TEST_F(HistoryWindowTest, ClosingWhileReadingStopsAndJoinsTheReader) {
    WriteCard();
    std::atomic<bool> reached{false};
    std::atomic<std::size_t> lastAsked{0};
    auto* window = new BodyHistoryWindow(Card(), nullptr,
                                         [&](std::size_t index, const std::atomic<bool>& stop) {
                                             lastAsked = index;
                                             if (index != 1) return;
                                             reached = true;
                                             reached.notify_all();
                                             stop.wait(false);
                                         });
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    reached.wait(false);
    EXPECT_TRUE(window->close());  // returns once the reader has ended
    EXPECT_EQ(lastAsked, 1u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(HistoryWindowTest, AFolderWithoutPhotosSaysSo) {
    m_card.Write("notes.txt", "not read");
    BodyHistoryWindow window(Card());
    WaitUntilRead(window);
    EXPECT_EQ(Status(window), QStringLiteral("Aucune photo dans ce dossier"));
    EXPECT_EQ(TableOf(window).size(), 0);
    EXPECT_EQ(window.findChild<QPushButton*>()->text(), QStringLiteral("Fermer"));
}

}  // namespace

namespace {

QList<QAbstractSeries*> Charted(const BodyHistoryWindow& window) {
    return window.findChild<QChartView*>()->chart()->series();
}

QStringList NamesOf(const QList<QAbstractSeries*>& series) {
    QStringList names;
    for (const QAbstractSeries* one : series) names << one->name();
    return names;
}

TEST_F(HistoryWindowTest, PickedBodiesAreChartedInTheColourTheyKeep) {
    WriteCard();
    BodyHistoryWindow window(Card());
    window.show();
    WaitUntilRead(window);
    const QString second = QStringLiteral("NIKON D200 n° 222");
    const QList<QAbstractSeries*> all = Charted(window);
    ASSERT_EQ(NamesOf(all).size(), 3);  // none picked: the most used, here every body
    const QColor colour = static_cast<QLineSeries*>(all[NamesOf(all).indexOf(second)])->color();

    auto* table = window.findChild<QTableView*>();
    const Rows rows = TableOf(window);
    int row = 0;
    while (row < rows.size() && rows[row][1] != QStringLiteral("222")) ++row;
    table->selectionModel()->select(
        table->model()->index(row, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QList<QAbstractSeries*> picked = Charted(window);
    ASSERT_EQ(NamesOf(picked), QStringList{second});
    EXPECT_EQ(static_cast<QLineSeries*>(picked.front())->color(), colour);
    EXPECT_TRUE(window.findChild<QChartView*>()->chart()->title().contains(
        QStringLiteral("1 appareil choisi sur 4")));

    // The photos running backwards of the body under the table's cursor, as
    // lines of a list, not only in a tooltip.
    int first = 0;
    while (first < rows.size() && rows[first][1] != QStringLiteral("111")) ++first;
    table->setCurrentIndex(table->model()->index(first, 0));
    const auto* backwards = window.findChild<QListWidget*>();
    ASSERT_EQ(backwards->count(), 1);
    EXPECT_EQ(backwards->item(0)->text(),
              QString::fromStdString(m_card.PathOf("DCIM/101NIKON/05.jpg")));
    EXPECT_FALSE(backwards->accessibleName().isEmpty());
}

// Column of the title `title` in the table.
int ColumnTitled(const QAbstractItemModel* model, const QString& title) {
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal, Qt::AccessibleTextRole).toString() == title) {
            return c;
        }
    }
    ADD_FAILURE() << "no column " << title.toStdString();
    return 0;
}

QStringList Column(const QAbstractItemModel* model, int column) {
    QStringList cells;
    for (int r = 0; r < model->rowCount(); ++r) cells << model->index(r, column).data().toString();
    return cells;
}

// Counts and dates whose text order is not their order: a click on a title
// sorts by number and by date, a second click the other way; the titles say
// what their columns hold; Ctrl+C copies the rows picked, the export writes
// the report's CSV.
TEST_F(HistoryWindowTest, TitlesSortByValueExplainThemselvesAndRowsCopyAndExport) {
    const std::string longModel = "NIKON D300S AVEC UN NOM DE MODÈLE BIEN PLUS LONG QUE LES AUTRES";
    Photo("a/01.jpg", "NIKON D200", "1", "2020:06:10 10:00:00", 9000);
    Photo("a/02.jpg", "NIKON D300S", "2", "2021:01:02 10:00:00", 142757);
    Photo("a/03.jpg", "NIKON D70", "3", "2019:12:31 10:00:00", 50200);
    Photo("a/04.jpg", longModel, "4", "2020:01:05 10:00:00", 100000);
    BodyHistoryWindow window(Card());
    window.resize(1180, 720);  // its first size on a common screen
    window.show();
    WaitUntilRead(window);
    auto* table = window.findChild<QTableView*>();
    const QAbstractItemModel* model = table->model();
    const QChar thin(0x202F);
    const int highest = ColumnTitled(model, QStringLiteral("Plus haut"));
    const int first = ColumnTitled(model, QStringLiteral("Première prise de vue"));
    const int name = ColumnTitled(model, QStringLiteral("Appareil"));

    // Name order until a title is clicked.
    EXPECT_EQ(Column(model, name)[0], QStringLiteral("NIKON D200"));
    QHeaderView* header = table->horizontalHeader();
    const auto clickTitle = [&](int column) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
    };
    clickTitle(highest);
    EXPECT_EQ(Column(model, highest),
              (QStringList{"9" + QString(thin) + "000", "50" + QString(thin) + "200",
                           "100" + QString(thin) + "000", "142" + QString(thin) + "757"}));
    clickTitle(highest);
    EXPECT_EQ(Column(model, highest).front(), "142" + QString(thin) + "757");
    clickTitle(highest);
    EXPECT_EQ(Column(model, name).front(), QStringLiteral("NIKON D200")) << "name order again";
    clickTitle(first);
    EXPECT_EQ(Column(model, first),
              (QStringList{"31/12/2019", "05/01/2020", "10/06/2020", "02/01/2021"}));
    EXPECT_EQ(model->index(0, first).data(Qt::ToolTipRole).toString(),
              QStringLiteral("31/12/2019 10:00:00"));

    // Each title that does not say it all explains itself, to the mouse and
    // to screen readers.
    for (const char* title : {"Sans nombre", "Part des cycles testés", "Par jour", "En recul"}) {
        SCOPED_TRACE(title);
        const int column = ColumnTitled(model, QString::fromUtf8(title));
        const QString tip = model->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
        EXPECT_GT(tip.size(), 20);
        EXPECT_EQ(
            model->headerData(column, Qt::Horizontal, Qt::AccessibleDescriptionRole).toString(),
            tip);
        // What a screen reader is told of the title's cell.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(table);
        QString described;
        for (int i = 0; i < accessible->childCount(); ++i) {
            QAccessibleInterface* child = accessible->child(i);
            if (child && child->role() == QAccessible::ColumnHeader &&
                child->text(QAccessible::Name) == QString::fromUtf8(title)) {
                described = child->text(QAccessible::Description);
            }
        }
        EXPECT_EQ(described, tip);
    }
    EXPECT_TRUE(model
                    ->headerData(ColumnTitled(model, QStringLiteral("Part des cycles testés")),
                                 Qt::Horizontal, Qt::ToolTipRole)
                    .toString()
                    .contains(QStringLiteral("pas une limite")));

    // The long name is elided in a column of sensible width, whole in its tooltip.
    EXPECT_LE(header->sectionSize(name), table->fontMetrics().averageCharWidth() * 26);
    int longRow = 0;
    while (longRow < model->rowCount() &&
           !model->index(longRow, name).data().toString().contains(QStringLiteral("LONG"))) {
        ++longRow;
    }
    ASSERT_LT(longRow, model->rowCount());
    EXPECT_EQ(model->index(longRow, name).data(Qt::ToolTipRole).toString(),
              QString::fromStdString(longModel) + QStringLiteral(" n° 4"));
    EXPECT_LE(header->sectionViewportPosition(highest) + header->sectionSize(highest),
              table->viewport()->width())
        << "\"Plus haut\" in view at the window's first size";

    // The list beside has a caption naming the body under the cursor.
    table->setCurrentIndex(model->index(0, 0));
    const QLabel* caption = nullptr;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() == window.findChild<QListWidget*>()) caption = label;
    }
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->text().startsWith(QStringLiteral("Photos en recul de ")));
    EXPECT_EQ(window.findChild<QListWidget*>()->item(0)->text(),
              QStringLiteral("Aucune photo en recul"));

    // Ctrl+C: the titles, then the rows picked in the table's order, by tabs.
    table->selectionModel()->select(
        QItemSelection(model->index(0, 0), model->index(1, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines =
        QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Appareil\tN° de série\tN° interne\tPhotos\t")));
    EXPECT_EQ(lines[1].split(QLatin1Char('\t')),
              (QStringList{Column(model, 0)[0]} + lines[1].split(QLatin1Char('\t')).mid(1)));
    EXPECT_EQ(lines[1].split(QLatin1Char('\t'))[first], QStringLiteral("31/12/2019"));
    EXPECT_EQ(lines[2].split(QLatin1Char('\t'))[first], QStringLiteral("05/01/2020"));

    // The export writes what obturon3-report --bodies --csv writes, under a
    // name that ends in .csv.
    const ChildProcess::Outcome report =
        ChildProcess(OBTURON3_REPORT_TOOL)
            .Run({"--bodies", "--csv", "-r", m_card.Path().string()}, 120000);
    QString error;
    const QString written =
        window.ExportCsv(QString::fromStdString(m_card.PathOf("appareils")), &error);
    EXPECT_EQ(written, QString::fromStdString(m_card.PathOf("appareils.csv")));
    QFile csv(written);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll().toStdString(), report.out);
    EXPECT_TRUE(
        window.ExportCsv(QString::fromStdString(m_card.PathOf("nowhere/x.csv")), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("export"))->isEnabled());
}

// Serials are texts read from the photos too, and a Fujifilm's internal one
// runs to 44 characters: like the name, each is elided in a column of
// sensible width (18 average characters), whole in its tooltip, and the
// counts stay in the window.
TEST_F(HistoryWindowTest, LongSerialsAreElidedAndTheCountsStayInView) {
    const std::string serial = "3001006 ATELIER DE RÉPARATION 0042 BOÎTIER REMONTÉ";
    const std::string internal = "FPX20582698 592D313134360702198C0020100A84";
    Photo("a/01.jpg", "NIKON D300S", serial, "2020:01:05 10:00:00", 100000);
    const exifbuild::Builder be(true);
    const exifbuild::Builder le(false);
    const exifbuild::Bytes fuji = exifbuild::Builder::Jpeg(
        be.Tiff({be.Text(0x010F, "FUJIFILM"), be.Text(0x0110, "FinePix S5Pro")},
                std::vector<exifbuild::Tag>{be.Text(0x9003, "2020:02:01 10:00:00")},
                std::vector<exifbuild::Tag>{le.Text(0x0010, internal)},
                exifbuild::MakerNoteLayout::Fujifilm),
        {}, 3000);
    m_card.Write("a/02.jpg", std::string(fuji.begin(), fuji.end()));
    BodyHistoryWindow window(Card());
    window.resize(1180, 720);  // its first size on a common screen
    window.show();
    WaitUntilRead(window);
    auto* table = window.findChild<QTableView*>();
    const QAbstractItemModel* model = table->model();
    const QHeaderView* header = table->horizontalHeader();
    const int highest = ColumnTitled(model, QStringLiteral("Plus haut"));
    ASSERT_EQ(model->rowCount(), 2);
    for (const auto& [title, text] : {std::pair{"N° de série", serial}, {"N° interne", internal}}) {
        SCOPED_TRACE(title);
        const int column = ColumnTitled(model, QString::fromUtf8(title));
        EXPECT_LE(header->sectionSize(column), table->fontMetrics().averageCharWidth() * 18);
        QStringList tips;
        for (int r = 0; r < model->rowCount(); ++r) {
            tips << model->index(r, column).data(Qt::ToolTipRole).toString();
        }
        EXPECT_TRUE(tips.contains(QString::fromStdString(text))) << tips.join('|').toStdString();
    }
    EXPECT_LE(header->sectionViewportPosition(highest) + header->sectionSize(highest),
              table->viewport()->width())
        << "\"Plus haut\" in view at the window's first size";
}

// A folder's and a camera's names may hold what looks like markup: each is
// shown, read by a screen reader and drawn as written.
TEST_F(HistoryWindowTest, NamesFromTheDiskAndThePhotosAreShownAsWritten) {
    const std::string model = "<h1>D1</h1>";
    Photo("<b>gras</b>/01.jpg", model, "", "2020:01:01 10:00:00", 1000);
    Photo("<b>gras</b>/02.jpg", model, "", "2020:01:02 10:00:00", 1100);
    const QString folder = QString::fromStdString(m_card.PathOf("<b>gras</b>"));
    BodyHistoryWindow window(folder);
    window.resize(1180, 720);  // the legend's room on a common screen
    window.show();
    WaitUntilRead(window);

    bool labelFound = false;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->text().startsWith(QStringLiteral("Dossier : "))) continue;
        labelFound = true;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name),
                  QStringLiteral("Dossier : ") + folder);
    }
    EXPECT_TRUE(labelFound);

    QCoreApplication::processEvents();  // the last chart laid out
    QChart* chart = window.findChild<QChartView*>()->chart();
    ASSERT_EQ(chart->series().size(), 1);

    const QString name = chart->series().front()->name();
    EXPECT_TRUE(name.endsWith(QString::fromStdString(model))) << name.toStdString();
    QStringList drawn;
    for (const QGraphicsItem* item : chart->scene()->items()) {
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item)) {
            drawn << text->toPlainText();
        }
    }
    EXPECT_TRUE(drawn.contains(name)) << drawn.join('|').toStdString();
}

TEST_F(HistoryWindowTest, IsAWindowThatFitsTheScreenItOpensOn) {
    BodyHistoryWindow window(Card());
    window.show();
    WaitUntilRead(window);
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window.frameGeometry()))
        << window.frameGeometry().width() << "x" << window.frameGeometry().height() << " on "
        << screen.width() << "x" << screen.height();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Window);
    const auto* chartView = window.findChild<QChartView*>();
    EXPECT_FALSE(chartView->accessibleName().isEmpty());
    EXPECT_TRUE(chartView->accessibleDescription().startsWith(QStringLiteral("Rien à tracer")));
}

}  // namespace

namespace {

BodyRow RowOf(const char* model, const char* serial, std::uint64_t photos) {
    BodyRow row;
    row.make = "NIKON CORPORATION";
    row.model = model;
    row.serialNumber = serial;
    row.photos = photos;
    return row;
}

// Bodies that come while the folder is read are inserted among the rows
// shown: a body picked stays picked, and the rows shown take their new values.
TEST(BodyTableModelTest, NewBodiesAreInsertedAndThePickedOneStaysPicked) {
    BodyTableModel model;
    QItemSelectionModel picked(&model);
    model.Update({RowOf("NIKON D200", "2", 1), RowOf("NIKON D70", "1", 1)});
    picked.select(model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    model.Update({RowOf("NIKON D100", "9", 1), RowOf("NIKON D200", "2", 5),
                  RowOf("NIKON D2X", "3", 1), RowOf("NIKON D70", "1", 7),
                  RowOf("NIKON D80", "4", 1)});
    ASSERT_EQ(model.rowCount(), 5);
    const QModelIndexList rows = picked.selectedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front().row(), 3);
    EXPECT_EQ(rows.front().data().toString(), QStringLiteral("NIKON D70"));
    EXPECT_EQ(model.index(1, 3).data().toString(), QStringLiteral("5"));  // its photos
    EXPECT_EQ(model.index(3, 3).data().toString(), QStringLiteral("7"));
}

// A column of texts no body has takes no room from the counts, and shows as
// soon as one body has it: the internal serial, which these Nikon photos do
// not hold and a Canon's does.
TEST_F(HistoryWindowTest, AColumnNoBodyFillsIsHiddenUntilOneDoes) {
    WriteCard();
    {
        BodyHistoryWindow window(Card());
        window.show();
        WaitUntilRead(window);
        const auto* table = window.findChild<QTableView*>();
        EXPECT_TRUE(table->isColumnHidden(ColumnTitled(table->model(), "N° interne")));
        EXPECT_FALSE(table->isColumnHidden(1)) << "the serials the photos hold";
    }
    ASSERT_TRUE(std::filesystem::copy_file(OBTURON3_PHOTO_FIXTURES "/canon-eos-1d-mark-iii.jpg",
                                           m_card.PathOf("DCIM/canon.jpg")));
    BodyHistoryWindow window(Card());
    window.show();
    WaitUntilRead(window);
    const auto* table = window.findChild<QTableView*>();
    EXPECT_FALSE(table->isColumnHidden(ColumnTitled(table->model(), "N° interne")));
}

}  // namespace
