#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "BodyHistory.h"
#include "FolderHistoryReader.h"

class BodyTableModel;
class QChartView;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
struct ChartBody;

// "Historique des déclenchements": the bodies of the photos of a folder and
// of its sub-folders, as a table (the columns of obturon3-report --bodies), the
// photos running backwards of the body chosen in it, and a chart of the count
// over time of the bodies picked in the table (the most used ones when none
// is), filled as the folder is read on threads of its own. "Annuler" (or
// Escape) stops the reading and keeps what was read; closing the window stops
// it too. A click on a column's title sorts by it; Ctrl+C copies the rows
// picked; "Exporter en CSV..." writes the table where the user says, the only
// file the window ever writes.
class BodyHistoryWindow : public QWidget {
public:
    static constexpr int kRefreshMs = 100;
    // While reading, the chart is drawn anew at most this often.
    static constexpr int kChartRefreshMs = 1000;
    // While reading, the rows are taken at most once in this many times the
    // time taking them last took: with thousands of bodies making them keeps
    // a processor from the reading meanwhile.
    static constexpr int kRowsCostFactor = 10;

    // Starts reading `folder` at once. `beforePhoto`, when given, runs on a
    // reading thread before each photo (tests hold the reading with it).
    explicit BodyHistoryWindow(const QString& folder, QWidget* parent = nullptr,
                               FolderHistoryReader::BeforePhoto beforePhoto = {});
    ~BodyHistoryWindow() override;

    // Whether the reading thread still reads (it ends soon after Cancel()).
    bool IsReading() const { return m_reader && !m_readingEnded; }
    // Whether the reading has ended and the window shows all it read.
    bool IsUpToDate() const { return !IsReading() && m_finished; }
    // Stops the reading after the photo it is on; the window keeps its rows.
    void Cancel();
    // Looks at the reading now, as the timer does every kRefreshMs.
    void Refresh();
    // The rows picked in the table, in the table's order, after its titles:
    // one line each, cells apart by tabs, as Ctrl+C copies them.
    QString PickedRowsText() const;
    // Writes the table as obturon3-report --bodies --csv writes it, to `path`
    // (".csv" added when it does not end so, so that no photo is ever written
    // over). Returns the path written, or an empty string and `error` set.
    QString ExportCsv(QString path, QString* error) const;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Layout(const QString& folder);
    void FitToScreen();
    // The rows read so far, in name order, taken and sorted on a thread of
    // their own so that the window never waits for them.
    struct Fetched {
        FolderHistoryReader::Progress progress;
        qint64 costMs = 0;
    };
    void RefreshSoon();
    void StartFetch();
    void TakeFetched(Fetched fetched);
    void Finish();
    void ShowRows(std::vector<BodyRow> rows);
    void ShowChart();
    QList<ChartBody> ChartedBodies();
    void ShowBackwards();
    void SizeColumns();
    void HideEmptyTextColumns();
    void OnExport();
    const BodyRow& RowAt(const QModelIndex& tableIndex) const;
    bool AnyDated() const;
    void ShowProgress(const FolderHistoryReader::Progress& progress);
    void OnButton();

    std::unique_ptr<FolderHistoryReader> m_reader;
    std::future<void> m_fetch;                    // after the reader: ends before it
    bool m_fetching = false;                      // until the rows fetched are taken
    std::uint64_t m_generation = UINT64_MAX;      // of the progress shown
    std::uint64_t m_rowsGeneration = UINT64_MAX;  // of the rows shown
    QDeadlineTimer m_nextRows{0};
    bool m_readingEnded = false;
    bool m_finished = false;  // the reading ended and its last rows shown
    bool m_columnsSized = false;
    bool m_chartDrawsNothing = true;  // no line yet
    QTimer m_timer;
    QElapsedTimer m_sinceChart;
    QHash<QString, int> m_styles;  // each body's colour and dash, once charted
    BodyTableModel* m_model;
    QSortFilterProxyModel* m_sorted;  // what the table shows
    QTableView* m_table;
    QLabel* m_backwardsCaption;
    QListWidget* m_backwards;
    QChartView* m_chartView;
    QLabel* m_status;
    QProgressBar* m_progress;
    QPushButton* m_button;
    QPushButton* m_export;
};
