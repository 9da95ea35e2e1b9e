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

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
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
    std::printf("last_row_s %.3f\n", double(end) / 1000.0);
    std::printf("longest_stall_ms %lld\n", static_cast<long long>(longestStall));
    std::printf("longest_busy_cpu_ms %.0f\n", longestBusy);
    std::printf("rows %d\n", window.findChild<QTableView*>()->model()->rowCount());
    if (cancelledAt >= 0) {
        std::printf("cancel_ms %lld\n", static_cast<long long>(stoppedAt - cancelledAt));
    }
    return 0;
}
