/*
 * Keeps a window in step with a folder reader that works on other threads. A timer, and the
 * reader's own end signal, lead to Refresh, which compares generation numbers to tell whether the
 * rows or the progress shown are out of date. Stale rows are fetched and sorted by one background
 * task at a time, then come back to the window's thread as a queued call that updates the table,
 * sometimes the chart, and sets the delay before the next fetch. Widgets are touched on the
 * window's thread alone. The reader must outlive the fetch task, which holds a plain pointer to
 * it.
 */
#include "BodyHistoryWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QChartView>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

#include "BodyCountChart.h"
#include "BodyTable.h"
#include "BodyTableModel.h"

namespace {

// Fits a 1280×800 screen with its panels, the table and the chart readable;
// a smaller screen gets a smaller window.
constexpr QSize kFirstSize{1180, 720};
constexpr double kMostOfScreen = 0.9;
// While stopping, the reading is looked at this often, so that the window
// says it stopped as soon as it has.
constexpr int kStoppingRefreshMs = 10;

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString PhotosText(std::size_t count) {
    return count == 1 ? QStringLiteral("1 photo") : QStringLiteral("%1 photos").arg(count);
}

// Screen readers present the window as a window (a bare widget reads as a
// filler).
QAccessibleInterface* WindowAccessible(const QString&, QObject* object) {
    // Qt asks the factory about other objects too; null leaves them to their usual interfaces.
    auto* window = dynamic_cast<BodyHistoryWindow*>(object);
    return window ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

QTableView* NewTable(QAbstractItemModel* model, QWidget* parent) {
    auto* table = new QTableView(parent);
    table->setModel(model);
    table->setAccessibleName(QStringLiteral("Appareils"));
    table->setAccessibleDescription(
        QStringLiteral("Choisissez des appareils pour les voir sur la courbe"));
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setResizeContentsPrecision(100);  // rows looked at, once
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Tab then leaves the table for the next widget instead of walking through its cells.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    return table;
}

QLabel* PlainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);  // a folder's or a photo's name is never markup
    label->setText(text);
    return label;
}

ChartBody ChartBodyOf(const BodyRow& row) {
    // Style -1 and rating 0 mean "none yet": ChartedBodies gives the style, and the rating is
    // filled in below when one is known.
    ChartBody body{Text(BodySeriesName(row)), {}, row.photos, -1, 0, {}};
    if (const RatedShutterLife* rated = RatedShutterLifeOf(row)) {
        body.ratedCycles = rated->cycles;
        body.ratedText = Text(RatedCyclesText(*rated));
    }
    for (const auto& [seconds, count] : row.points) {
        // Points carry seconds, the chart wants milliseconds: 1 700 000 000 s becomes 1 700 000
        // 000 000, which a double holds exactly.
        body.points.append(QPointF(double(seconds) * 1000.0, double(count)));
    }
    return body;
}

// Started before the window is built, so that the folder is walked meanwhile.
std::unique_ptr<FolderHistoryReader> StartReading(const QString& folder,
                                                  FolderHistoryReader::BeforePhoto beforePhoto,
                                                  std::function<void()> onFinished) {
    auto reader = std::make_unique<FolderHistoryReader>(QFile::encodeName(folder).toStdString());
    if (beforePhoto) reader->SetBeforePhoto(std::move(beforePhoto));
    // Both callbacks are in place before Start(), since from then on the reading runs beside this
    // thread.
    reader->SetOnFinished(std::move(onFinished));
    reader->Start();
    return reader;
}

}  // namespace

// The reader starts before the widgets exist, so its end signal may come while the constructor
// still runs. RefreshSoon only queues a call, handled once control is back in the event loop, when
// all the members are built. The members are initialised in the order the class declares them, so
// the model is there when NewTable needs it.
BodyHistoryWindow::BodyHistoryWindow(const QString& folder, QWidget* parent,
                                     FolderHistoryReader::BeforePhoto beforePhoto)
    : QWidget(parent, Qt::Window),
      m_reader(StartReading(folder, std::move(beforePhoto), [this] { RefreshSoon(); })),
      m_model(new BodyTableModel(this)),
      m_table(NewTable(m_model, this)),
      m_backwards(new QListWidget(this)),
      m_chartView(new QChartView(this)),
      m_status(PlainLabel(QStringLiteral("Recherche des photos du dossier…"), this)),
      m_progress(new QProgressBar(this)),
      m_button(new QPushButton(QStringLiteral("Annuler"), this)) {
    // A static local is initialised once per process, so opening a second window does not install
    // the factory again.
    static const bool accessibleAsWindow = [] {
        QAccessible::installFactory(WindowAccessible);
        return true;
    }();
    Q_UNUSED(accessibleAsWindow);
    setWindowTitle(QStringLiteral("Historique des déclenchements"));
    setAccessibleName(windowTitle());
    Layout(folder);
    FitToScreen();
    // Puts up the chart for an empty table at once, before any row has come.
    ShowChart();

    connect(m_button, &QPushButton::clicked, this, [this] { OnButton(); });
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ShowChart(); });
    // The list of photos follows the table's cursor, while the chart follows the selection: with
    // several bodies selected, only the one under the cursor is listed.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ShowBackwards(); });
    connect(&m_timer, &QTimer::timeout, this, [this] { Refresh(); });
    m_timer.start(kRefreshMs);
}

// Members are destroyed in reverse order of declaration: m_fetch, whose destructor waits for its
// std::async task, goes before the m_reader that this task reads from.
BodyHistoryWindow::~BodyHistoryWindow() = default;  // the reader stops and joins

void BodyHistoryWindow::Layout(const QString& folder) {
    auto* where = PlainLabel(QStringLiteral("Dossier : %1").arg(folder), this);
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_backwards->setAccessibleName(QStringLiteral("Photos en recul de l'appareil choisi"));
    m_backwards->setToolTip(m_backwards->accessibleName());
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setAccessibleName(QStringLiteral("Courbe des déclenchements"));
    m_chartView->setFocusPolicy(Qt::StrongFocus);  // its description is read on focus
    m_chartView->setMinimumHeight(160);
    m_progress->setAccessibleName(QStringLiteral("Progression de la lecture"));
    m_progress->setFormat(QStringLiteral("%p %"));
    m_progress->setRange(0, 0);  // busy until the photos are counted
    m_status->setObjectName(QStringLiteral("status"));

    auto* rows = new QSplitter(Qt::Horizontal, this);
    rows->addWidget(m_table);
    rows->addWidget(m_backwards);
    // Extra width goes 4 to 1 to the table; below, extra height goes 2 to 3 between the tables and
    // the chart.
    rows->setStretchFactor(0, 4);
    rows->setStretchFactor(1, 1);
    rows->handle(1)->setAccessibleName(
        QStringLiteral("Séparation entre les appareils et leurs photos en recul"));
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(rows);
    splitter->addWidget(m_chartView);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setChildrenCollapsible(false);
    splitter->handle(1)->setAccessibleName(
        QStringLiteral("Séparation entre le tableau et la courbe"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(m_progress, 1);
    bottom->addWidget(m_button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(where);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);
}

// At most most of the screen it opens on (the parent's), over the middle of
// its parent, and wholly on that screen.
void BodyHistoryWindow::FitToScreen() {
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        resize(kFirstSize);
        return;
    }
    const QRect available = screen->availableGeometry();
    const QSize room(int(available.width() * kMostOfScreen),
                     int(available.height() * kMostOfScreen));
    // On an available area of 1280×800 the room is 1152×720: the width drops from 1180 to 1152 and
    // the height stays 720.
    resize(kFirstSize.boundedTo(room));
    QRect place(QPoint(0, 0), size());
    place.moveCenter(parentWidget() ? parentWidget()->frameGeometry().center()
                                    : available.center());
    // With an area from 0 to 1279 and a width of 1152, the left edge is kept between 0 and 127.
    // std::clamp needs its lower bound not to exceed the upper one, which holds while the window
    // is smaller than the area.
    place.moveLeft(std::clamp(place.left(), available.left(), available.right() - place.width()));
    place.moveTop(std::clamp(place.top(), available.top(), available.bottom() - place.height()));
    move(place.topLeft());
}

// Only asks for the stop and returns; the end is noticed later by Refresh. The disabled button is
// also a flag: ShowProgress reads it to leave the "Arrêt" text in place. Restarting the timer
// replaces its interval with the shorter one.
void BodyHistoryWindow::Cancel() {
    if (!IsReading()) return;
    m_reader->Stop();
    m_button->setEnabled(false);  // until the reading has ended, at the next look
    m_status->setText(QStringLiteral("Arrêt de la lecture…"));
    m_timer.start(kStoppingRefreshMs);
}

void BodyHistoryWindow::OnButton() {
    if (IsReading()) {
        Cancel();
    } else {
        close();
    }
}

// Two generations are followed apart: m_generation for the progress text, cheap enough for each
// look, and m_rowsGeneration for the table, which lags behind because its rows take a fetch. After
// closing there is no reader and nothing is done.
void BodyHistoryWindow::Refresh() {
    if (!m_reader) return;
    const FolderHistoryReader::Progress progress = m_reader->Counts();
    // One fetch at a time, and not before the delay set by TakeFetched has run out. A finished
    // reading skips that delay, so that the last rows come without waiting.
    if (!m_fetching && progress.generation != m_rowsGeneration &&
        (progress.finished || m_nextRows.hasExpired())) {
        StartFetch();
    }
    if (progress.generation != m_generation) {
        m_generation = progress.generation;
        ShowProgress(progress);
    }
    m_readingEnded = progress.finished;
    // The end of the reading is not enough: the table must also hold the rows of that last
    // generation. Until then the timer keeps running. A later queued Refresh may call Finish
    // again, which changes nothing.
    if (progress.finished && m_rowsGeneration == progress.generation) Finish();
}

// From any thread: looks at the reading as soon as the window's thread is free,
// not at the next tick of the timer.
void BodyHistoryWindow::RefreshSoon() {
    // With this window as context, the call runs on the window's thread, and is dropped if the
    // window is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { Refresh(); }, Qt::QueuedConnection);
}

// The rows are made and sorted on a thread of their own, then handed to the
// window's thread with an event of their own: the window never waits for them.
void BodyHistoryWindow::StartFetch() {
    // Copied before the task starts, so that it reads neither m_reader nor m_rowsGeneration while
    // the window's thread may change them. The task uses `this` only to post its result.
    const FolderHistoryReader* reader = m_reader.get();
    const std::uint64_t known = m_rowsGeneration;
    m_fetching = true;
    // Assigning over an earlier std::async future waits for its task. That wait is short:
    // m_fetching is cleared only by the call which the earlier task posted as its last step.
    m_fetch = std::async(std::launch::async, [this, reader, known] {
        QElapsedTimer cost;
        cost.start();
        // Shared, so that the posted lambda can be copied without copying the rows; TakeFetched
        // then moves them out.
        auto fetched = std::make_shared<Fetched>(Fetched{reader->ProgressSince(known), 0});
        fetched->progress.rows = SortedByName(std::move(fetched->progress.rows));
        fetched->costMs = cost.elapsed();
        QMetaObject::invokeMethod(
            this, [this, fetched] { TakeFetched(std::move(*fetched)); }, Qt::QueuedConnection);
    });
}

// Runs on the window's thread. The call may still be in the queue when the window closes, hence
// the test of m_reader before anything else is used.
void BodyHistoryWindow::TakeFetched(Fetched fetched) {
    m_fetching = false;
    if (!m_reader) return;  // closed meanwhile
    QElapsedTimer cost;
    cost.start();
    // Taken from the fetched rows, not from the look that asked for them: the reader may have
    // moved on in between.
    m_rowsGeneration = fetched.progress.generation;
    ShowRows(std::move(fetched.progress.rows));
    // The last rows are drawn whatever the time since the previous chart, else the chart could end
    // without them.
    if (fetched.progress.finished || !m_sinceChart.isValid() ||
        m_sinceChart.elapsed() >= kChartRefreshMs) {
        ShowChart();
    }
    // A fetch of 30 ms and 20 ms of showing give 50 × 10 = 500 ms before the next one; 5 ms in all
    // would give 50, raised to kRefreshMs, 100. The showing time includes the chart when it was
    // drawn.
    m_nextRows.setRemainingTime(
        std::max<qint64>(kRefreshMs, (fetched.costMs + cost.elapsed()) * kRowsCostFactor));
    // Looks again at once: this either finishes the window, if these were the last rows, or starts
    // the fetch of the last ones.
    Refresh();
}

void BodyHistoryWindow::Finish() {
    m_finished = true;
    m_timer.stop();
    m_button->setText(QStringLiteral("Fermer"));
    m_button->setEnabled(true);
}

void BodyHistoryWindow::ShowRows(std::vector<BodyRow> rows) {
    const int backwardsBefore = m_backwards->count();
    m_model->Update(std::move(rows));
    // Waits for a batch that has rows: sizing an empty table would fit the headings alone and use
    // up the one sizing.
    if (!m_columnsSized && m_model->rowCount() > 0) {
        m_table->resizeColumnsToContents();  // once: later rows keep the widths
        m_columnsSized = true;
    }
    const QModelIndex current = m_table->currentIndex();
    if (current.isValid() && m_model->Rows()[std::size_t(current.row())].backwards.size() !=
                                 std::size_t(backwardsBefore)) {
        ShowBackwards();
    }
}

// The bodies picked in the table, else the most used ones; each keeps the
// colour and dash it was first charted with.
QList<ChartBody> BodyHistoryWindow::ChartedBodies() {
    const std::vector<BodyRow>& rows = m_model->Rows();
    QList<qsizetype> chosen;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) {
        chosen.append(index.row());
    }
    // Selected rows need not come in table order; sorting makes the chart list bodies as the table
    // does, whatever order they were clicked in.
    std::sort(chosen.begin(), chosen.end());
    if (chosen.isEmpty()) {
        QList<std::uint64_t> photos;
        // A body without points has no line to draw, so it ranks as 0 photos and does not take a
        // place from one that has. If it is chosen all the same, the loop below skips it.
        for (const BodyRow& row : rows) photos.append(row.points.empty() ? 0 : row.photos);
        chosen = MostUsed(photos, kMostChartedBodies);
    }
    QList<ChartBody> bodies;
    for (const qsizetype index : chosen) {
        ChartBody body = ChartBodyOf(rows[std::size_t(index)]);
        if (body.points.isEmpty()) continue;
        auto style = m_styles.constFind(body.name);
        // The size is read before the insertion, so the first body charted gets 0, the next 1, and
        // so on. Entries are never removed, so a number is not given twice.
        if (style == m_styles.constEnd()) style = m_styles.insert(body.name, int(m_styles.size()));
        body.style = *style;
        bodies.append(std::move(body));
    }
    return bodies;
}

void BodyHistoryWindow::ShowChart() {
    m_sinceChart.start();
    const QList<ChartBody> bodies = ChartedBodies();
    const bool picked = m_table->selectionModel()->hasSelection();
    const QString title = ChartTitle(bodies.size(), m_model->rowCount(),
                                     picked ? ChartChoice::Picked : ChartChoice::MostUsed);
    // Released because the chart view takes ownership of the chart it is given.
    QChart* chart = BodyCountChart(bodies, title).release();
    chart->legend()->setFont(font());  // the window's, for long names on a small screen
    // setChart hands the earlier chart back to the caller, who must delete it. It is kept here and
    // deleted at the end, once the view no longer uses it.
    QChart* previous = m_chartView->chart();
    m_chartView->setChart(chart);
    m_chartView->setAccessibleDescription(ChartSummary(bodies));
    QHash<QString, QColor> colours;
    // Keyed by the same series name that the table model looks up for its first column.
    for (const ChartBody& body : bodies) colours.insert(body.name, ChartPen(body.style).color());
    m_model->SetChartColours(std::move(colours));
    delete previous;
}

// The photos running backwards of the body the table's cursor is on, each a
// line a keyboard reaches and a screen reader reads.
void BodyHistoryWindow::ShowBackwards() {
    m_backwards->clear();
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid()) return;
    const BodyRow& row = m_model->Rows()[std::size_t(current.row())];
    if (row.backwards.empty()) {
        m_backwards->addItem(
            QStringLiteral("%1 : aucune photo en recul").arg(Text(BodySeriesName(row))));
        return;
    }
    for (const std::string& path : row.backwards) m_backwards->addItem(Text(path));
}

void BodyHistoryWindow::ShowProgress(const FolderHistoryReader::Progress& progress) {
    // Until the photos are counted, the "Recherche" text and the busy bar set up at the start
    // stay.
    if (progress.walking) return;
    // The bar counts in int, so a larger total is cut to INT_MAX.
    const int total = int(std::min<std::size_t>(progress.photosToRead, INT_MAX));
    // An empty folder gives the range 0 to 1 with value 1, a full bar; a range of 0 to 0 would
    // show it as busy again.
    m_progress->setRange(0, std::max(total, 1));
    m_progress->setValue(total == 0 ? 1 : int(progress.photosRead));
    QString text;
    // Tested before the empty folder: a reading cancelled before any photo was counted says so,
    // and does not claim that the folder has none.
    if (progress.finished && progress.stopped) {
        text = QStringLiteral("Lecture annulée : %1 lues sur %2")
                   .arg(PhotosText(progress.photosRead))
                   .arg(progress.photosToRead);
    } else if (progress.finished && progress.photosToRead == 0) {
        text = QStringLiteral("Aucune photo dans ce dossier");
    } else if (progress.finished) {
        text = QStringLiteral("%1 lues").arg(PhotosText(progress.photosRead));
    } else if (m_reader && !m_button->isEnabled()) {
        return;  // stopping: says so until it has
    } else {
        text = QStringLiteral("Lecture : %1 sur %2")
                   .arg(PhotosText(progress.photosRead))
                   .arg(progress.photosToRead);
    }
    // Added to whichever text was chosen: 1 gives ", 1 illisible" and 3 gives ", 3 illisibles".
    if (progress.unreadable != 0) {
        text += QStringLiteral(", %1 illisible%2")
                    .arg(progress.unreadable)
                    .arg(progress.unreadable == 1 ? QString() : QStringLiteral("s"));
    }
    m_status->setText(text);
}

// The order matters: the fetch task uses the reader through a plain pointer, so it must have ended
// before the reader goes. Calls already queued find m_reader null and return.
void BodyHistoryWindow::closeEvent(QCloseEvent* event) {
    m_timer.stop();
    if (m_fetch.valid()) m_fetch.wait();
    m_reader.reset();  // stops the reading and waits for its thread
    m_readingEnded = m_finished = true;
    QWidget::closeEvent(event);
}

// A first Escape cancels, and one pressed after the reading has ended closes. Pressed while
// stopping, it only asks for the stop again.
void BodyHistoryWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (IsReading()) {
        Cancel();
    } else {
        close();
    }
}
