// history-bench FOLDER [CANCEL_AFTER_MS]: opens the history window on FOLDER
// (offscreen unless a platform is named) and prints, as "key value" lines:
//  - last_row_s: seconds from the window's creation to the moment it shows
//    all it read (the reading ended, its last rows shown),
//  - longest_stall_ms: the longest time the window's event loop went without
//    running a 2 ms timer, less those 2 ms,
//  - longest_busy_cpu_ms: the most processor time the window's thread spent
//    between two runs of that timer: the stall a machine with a core to
//    spare would see, whatever else runs on this one,
//  - rows: the rows of the table.
// With CANCEL_AFTER_MS, Escape is pressed that long after the start, and
// cancel_ms is the time from the key to the reading seen stopped.
// With SORT_BY set to a column's title ("Plus haut"), the table is sorted by
// it, highest first, from the start, as a click on the title sorts it.
// Pictures of the window for a person to look at: SHOT=file.png saves the
// window once read, with the first PICK rows picked (PICK=0: none), under a
// dark palette of the Fusion style with DARK=1 (as a dark Qt theme gives).

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPalette>
#include <QPixmap>
#include <QStyleFactory>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "BodyHistoryWindow.h"

namespace {

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("Usage: history-bench FOLDER [CANCEL_AFTER_MS]\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (qEnvironmentVariableIntValue("DARK") == 1) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2B));
        dark.setColor(QPalette::WindowText, QColor(0xE8, 0xE8, 0xE8));
        dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
        dark.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
        dark.setColor(QPalette::Text, QColor(0xE8, 0xE8, 0xE8));
        dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::ButtonText, QColor(0xE8, 0xE8, 0xE8));
        dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
        dark.setColor(QPalette::HighlightedText, Qt::white);
        dark.setColor(QPalette::Mid, QColor(0x60, 0x60, 0x60));
        QApplication::setPalette(dark);
    }
    const int cancelAfter = argc > 2 ? std::atoi(argv[2]) : -1;

    QElapsedTimer clock;
    clock.start();
    BodyHistoryWindow window(QString::fromLocal8Bit(argv[1]));
    window.show();
    if (const QString sortBy = qEnvironmentVariable("SORT_BY"); !sortBy.isEmpty()) {
        auto* table = window.findChild<QTableView*>();
        const QAbstractItemModel* model = table->model();
        int column = 0;
        while (column < model->columnCount() &&
               model->headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString() !=
                   sortBy) {
            ++column;
        }
        if (column == model->columnCount()) {
            std::fputs("history-bench: no such column\n", stderr);
            return 2;
        }
        table->sortByColumn(column, Qt::DescendingOrder);
    }

    constexpr int kTickMs = 2;
    qint64 lastTick = clock.elapsed();
    qint64 longestStall = 0;
    double lastCpu = ThreadCpuMs();
    double longestBusy = 0;
    qint64 cancelledAt = -1;
    qint64 stoppedAt = -1;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestStall = std::max(longestStall, now - lastTick - kTickMs);
        lastTick = now;
        const double cpu = ThreadCpuMs();
        longestBusy = std::max(longestBusy, cpu - lastCpu);
        lastCpu = cpu;
        if (cancelAfter >= 0 && cancelledAt < 0 && now >= cancelAfter) {
            cancelledAt = now;
            QCoreApplication::postEvent(&window,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
        }
        if (cancelledAt >= 0 && stoppedAt < 0 && !window.IsReading()) stoppedAt = now;
        if (window.IsUpToDate()) application.quit();
    });
    ticks.start(kTickMs);
    application.exec();

    const qint64 end = clock.elapsed();
    if (const QString shot = qEnvironmentVariable("SHOT"); !shot.isEmpty()) {
        auto* table = window.findChild<QTableView*>();
        const int pick = std::min(qEnvironmentVariableIntValue("PICK"), table->model()->rowCount());
        if (pick > 0) {
            table->selectionModel()->select(
                QItemSelection(table->model()->index(0, 0), table->model()->index(pick - 1, 0)),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        if (!window.grab().save(shot)) std::fputs("history-bench: no picture written\n", stderr);
    }
    std::printf("last_row_s %.3f\n", double(end) / 1000.0);
    std::printf("longest_stall_ms %lld\n", static_cast<long long>(longestStall));
    std::printf("longest_busy_cpu_ms %.0f\n", longestBusy);
    std::printf("rows %d\n", window.findChild<QTableView*>()->model()->rowCount());
    if (cancelledAt >= 0) {
        std::printf("cancel_ms %lld\n", static_cast<long long>(stoppedAt - cancelledAt));
    }
    return 0;
}
