#pragma once

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "BodyHistory.h"
#include "FolderHistoryReader.h"

class QChartView;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

// "Historique des déclenchements": the bodies of the photos of a folder and
// of its sub-folders, as a table (the columns of obturon3-report --bodies) and
// a chart of each body's count over time, filled as the folder is read on a
// thread of its own. "Annuler" (or Escape) stops the reading and keeps what
// was read; closing the window stops it too. Nothing is written anywhere.
class BodyHistoryWindow : public QWidget {
public:
    static constexpr int kRefreshMs = 100;

    // Starts reading `folder` at once. `beforePhoto`, when given, runs on the
    // reading thread before each photo (tests hold the reading with it).
    explicit BodyHistoryWindow(const QString& folder, QWidget* parent = nullptr,
                               FolderHistoryReader::BeforePhoto beforePhoto = {});
    ~BodyHistoryWindow() override;

    bool IsReading() const { return m_reader && !m_finished; }
    // Stops the reading after the photo it is on; the window keeps its rows.
    void Cancel();
    // Looks at the reading now, as the timer does every kRefreshMs.
    void Refresh();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowRows(const std::vector<BodyRow>& rows);
    void ShowChart(const std::vector<BodyRow>& rows);
    void ShowProgress(const FolderHistoryReader::Progress& progress);
    void OnButton();

    std::unique_ptr<FolderHistoryReader> m_reader;
    std::uint64_t m_generation = UINT64_MAX;
    bool m_finished = false;
    QTimer m_timer;
    QTableWidget* m_table;
    QChartView* m_chartView;
    QLabel* m_status;
    QProgressBar* m_progress;
    QPushButton* m_button;
};
