// history-bench FOLDER [CANCEL_AFTER_MS]: opens the history window on FOLDER
// (offscreen unless a platform is named) and prints, as "key value" lines:
//  - last_row_s: seconds from the window's creation to the moment it shows
//    the last row (the reading seen finished),
//  - longest_stall_ms: the longest time the window's event loop went without
//    running a 2 ms timer, less those 2 ms,
//  - rows: the rows of the table.
// With CANCEL_AFTER_MS, Escape is pressed that long after the start, and
// cancel_ms is the time from the key to the reading seen stopped.

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "BodyHistoryWindow.h"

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

    constexpr int kTickMs = 2;
    qint64 lastTick = clock.elapsed();
    qint64 longestStall = 0;
    qint64 cancelledAt = -1;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestStall = std::max(longestStall, now - lastTick - kTickMs);
        lastTick = now;
        if (cancelAfter >= 0 && cancelledAt < 0 && now >= cancelAfter) {
            cancelledAt = now;
            QCoreApplication::postEvent(&window,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
        }
        if (!window.IsReading()) application.quit();
    });
    ticks.start(kTickMs);
    application.exec();

    const qint64 end = clock.elapsed();
    std::printf("last_row_s %.3f\n", double(end) / 1000.0);
    std::printf("longest_stall_ms %lld\n", static_cast<long long>(longestStall));
    std::printf("rows %d\n", window.findChild<QTableView*>()->model()->rowCount());
    if (cancelledAt >= 0) {
        std::printf("cancel_ms %lld\n", static_cast<long long>(end - cancelledAt));
    }
    return 0;
}
