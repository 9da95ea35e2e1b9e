#include "BodyHistoryWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QChartView>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

#include "BodyCountChart.h"
#include "BodyFormats.h"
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
// The widest a column of text read from the photos is first made, in
// average characters: the body's name ("NIKON D300S n° 3012345" and more),
// and its serial and internal serial (ten to twelve characters as a rule, a
// Fujifilm's internal one 44). Longer texts are elided, whole in their
// tooltip, so that the counts stay in the window.
constexpr int kNameColumnChars = 26;
constexpr int kSerialColumnChars = 18;

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString PhotosText(std::size_t count) {
    return count == 1 ? QStringLiteral("1 photo") : QStringLiteral("%1 photos").arg(count);
}

// Screen readers present the window as a window and its chart as a chart
// (bare widgets read as fillers).
QAccessibleInterface* WindowAccessible(const QString&, QObject* object) {
    if (auto* window = dynamic_cast<BodyHistoryWindow*>(object)) {
        return new QAccessibleWidget(window, QAccessible::Window);
    }
    if (auto* chart = dynamic_cast<QChartView*>(object)) {
        return new QAccessibleWidget(chart, QAccessible::Chart);
    }
    return nullptr;
}

// The bodies in name order until a column's title is clicked, then by that
// column's values (numbers as numbers, dates as dates).
QSortFilterProxyModel* NewSorted(QAbstractItemModel* model, QObject* parent) {
    auto* sorted = new QSortFilterProxyModel(parent);
    sorted->setSourceModel(model);
    sorted->setSortRole(BodyTableModel::kSortRole);
    sorted->setSortLocaleAware(true);
    sorted->setSortCaseSensitivity(Qt::CaseInsensitive);
    sorted->setDynamicSortFilter(true);
    return sorted;
}

QTableView* NewTable(QAbstractItemModel* model, QWidget* parent) {
    auto* table = new QTableView(parent);
    table->setModel(model);
    table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table->horizontalHeader()->setSortIndicatorClearable(true);
    table->setSortingEnabled(true);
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

BodyHistoryWindow::BodyHistoryWindow(const QString& folder, QWidget* parent,
                                     FolderHistoryReader::BeforePhoto beforePhoto)
    : QWidget(parent, Qt::Window),
      m_reader(StartReading(folder, std::move(beforePhoto), [this] { RefreshSoon(); })),
      m_model(new BodyTableModel(this)),
      m_sorted(NewSorted(m_model, this)),
      m_table(NewTable(m_sorted, this)),
      m_backwardsCaption(PlainLabel(QStringLiteral("Photos en recul :"), this)),
      m_backwards(new QListWidget(this)),
      m_chartView(new QChartView(this)),
      m_status(PlainLabel(QStringLiteral("Recherche des photos du dossier…"), this)),
      m_progress(new QProgressBar(this)),
      m_button(new QPushButton(QStringLiteral("Annuler"), this)),
      m_export(new QPushButton(QStringLiteral("&Exporter en CSV…"), this)) {
    static const bool accessibleAsWindow = [] {
        QAccessible::installFactory(WindowAccessible);
        return true;
    }();
    Q_UNUSED(accessibleAsWindow);
    setWindowTitle(QStringLiteral("Historique des déclenchements"));
    setAccessibleName(windowTitle());
    Layout(folder);
    FitToScreen();
    ShowChart();

    connect(m_button, &QPushButton::clicked, this, [this] { OnButton(); });
    connect(m_export, &QPushButton::clicked, this, [this] { OnExport(); });
    auto* copy = new QAction(QStringLiteral("Copier"), m_table);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, [this] {
        if (const QString text = PickedRowsText(); !text.isEmpty()) {
            QGuiApplication::clipboard()->setText(text);
        }
    });
    m_table->addAction(copy);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ShowChart(); });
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
    m_backwards->setWordWrap(true);  // a body's name and a long path shown whole
    m_backwards->setTextElideMode(Qt::ElideNone);
    m_backwardsCaption->setWordWrap(true);
    m_backwardsCaption->setBuddy(m_backwards);
    m_export->setEnabled(false);  // until there are rows
    m_export->setToolTip(
        QStringLiteral("Enregistre le tableau dans un fichier CSV, comme obturon3-report "
                       "--bodies --csv"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setAccessibleName(QStringLiteral("Courbe des déclenchements"));
    m_chartView->setFocusPolicy(Qt::StrongFocus);  // its description is read on focus
    m_chartView->setMinimumHeight(160);
    m_progress->setAccessibleName(QStringLiteral("Progression de la lecture"));
    m_progress->setFormat(QStringLiteral("%p %"));
    m_progress->setRange(0, 0);  // busy until the photos are counted
    m_status->setObjectName(QStringLiteral("status"));
    m_export->setObjectName(QStringLiteral("export"));

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(m_backwardsCaption);
    sideLayout->addWidget(m_backwards, 1);
    auto* rows = new QSplitter(Qt::Horizontal, this);
    rows->addWidget(m_table);
    rows->addWidget(side);
    rows->setStretchFactor(0, 4);
    rows->setStretchFactor(1, 1);
    rows->setSizes({6 * kFirstSize.width(), kFirstSize.width()});  // the columns first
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
    bottom->addWidget(m_export);
    bottom->addWidget(m_button);
    setTabOrder(m_export, m_button);  // as they stand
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

void BodyHistoryWindow::TakeFetched(Fetched fetched) {
    m_fetching = false;
    if (!m_reader) return;  // closed meanwhile
    QElapsedTimer cost;
    cost.start();
    m_rowsGeneration = fetched.progress.generation;
    ShowRows(std::move(fetched.progress.rows));
    // The first dated rows are drawn at once, not a second later.
    if (fetched.progress.finished || !m_sinceChart.isValid() ||
        m_sinceChart.elapsed() >= kChartRefreshMs || (m_chartDrawsNothing && AnyDated())) {
        ShowChart();
    }
    m_nextRows.setRemainingTime(
        std::max<qint64>(kRefreshMs, (fetched.costMs + cost.elapsed()) * kRowsCostFactor));
    Refresh();
}

void BodyHistoryWindow::Finish() {
    m_finished = true;
    SizeColumns();  // again, for the names read since the first rows
    m_timer.stop();
    m_button->setText(QStringLiteral("Fermer"));
    m_button->setEnabled(true);
}

void BodyHistoryWindow::ShowRows(std::vector<BodyRow> rows) {
    const int backwardsBefore = m_backwards->count();
    m_model->Update(std::move(rows));
    m_export->setEnabled(m_model->rowCount() > 0);
    if (!m_columnsSized && m_model->rowCount() > 0) {
        SizeColumns();  // once while reading: later rows keep the widths
        m_columnsSized = true;
    }
    const QModelIndex current = m_table->currentIndex();
    if (current.isValid() && RowAt(current).backwards.size() != std::size_t(backwardsBefore)) {
        ShowBackwards();
    }
}

// Each column to its contents (of the rows the header looks at), those of
// text read from the photos no wider than kNameColumnChars and
// kSerialColumnChars: the counts stay in the window.
void BodyHistoryWindow::SizeColumns() {
    if (m_model->rowCount() == 0) return;
    HideEmptyTextColumns();
    m_table->resizeColumnsToContents();
    QHeaderView* header = m_table->horizontalHeader();
    for (std::size_t column = 0; column < BodyColumns().size(); ++column) {
        if (BodyColumns()[column].kind != BodyValueKind::Text) continue;
        const int section = int(column);
        const int widest = m_table->fontMetrics().averageCharWidth() *
                           (section == 0 ? kNameColumnChars : kSerialColumnChars);
        const int title = header->fontMetrics().horizontalAdvance(
                              m_sorted->headerData(section, Qt::Horizontal).toString()) +
                          4 * header->fontMetrics().averageCharWidth();
        if (header->sectionSize(section) > widest) {
            header->resizeSection(section, std::max(widest, title));
        }
    }
}

// A column of texts that no body has (an internal serial, where the photos'
// makers write none) takes no room from the counts; it shows once one has.
void BodyHistoryWindow::HideEmptyTextColumns() {
    const std::span<const BodyColumn> columns = BodyColumns();
    for (std::size_t at = 1; at < columns.size(); ++at) {
        if (columns[at].kind != BodyValueKind::Text) continue;
        const bool empty =
            std::all_of(m_model->Rows().begin(), m_model->Rows().end(),
                        [&](const BodyRow& row) { return columns[at].cell(row) == "-"; });
        m_table->setColumnHidden(int(at), empty);
    }
}

bool BodyHistoryWindow::AnyDated() const {
    return std::any_of(m_model->Rows().begin(), m_model->Rows().end(),
                       [](const BodyRow& row) { return !row.points.empty(); });
}

void BodyHistoryWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) ShowChart();  // a dark theme, or back
}

const BodyRow& BodyHistoryWindow::RowAt(const QModelIndex& tableIndex) const {
    return m_model->Rows()[std::size_t(m_sorted->mapToSource(tableIndex).row())];
}

QString BodyHistoryWindow::PickedRowsText() const {
    QModelIndexList picked = m_table->selectionModel()->selectedRows();
    if (picked.isEmpty()) return {};
    std::sort(picked.begin(), picked.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList lines;
    QStringList titles;
    for (int c = 0; c < m_sorted->columnCount(); ++c) {
        titles << m_sorted->headerData(c, Qt::Horizontal, Qt::AccessibleTextRole).toString();
    }
    lines << titles.join(QLatin1Char('\t'));
    for (const QModelIndex& index : picked) {
        QStringList cells;
        for (int c = 0; c < m_sorted->columnCount(); ++c) {
            cells << m_sorted->index(index.row(), c).data().toString();
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString BodyHistoryWindow::ExportCsv(QString path, QString* error) const {
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) path += QStringLiteral(".csv");
    std::string csv;
    AppendCsvBodies(csv, m_model->Rows());
    QSaveFile file(path);  // written beside, renamed over the file once whole
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(csv.data(), qint64(csv.size())) != qint64(csv.size()) || !file.commit()) {
        if (error) *error = file.errorString();
        return {};
    }
    return path;
}

void BodyHistoryWindow::OnExport() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exporter le tableau"),
                                                      QStringLiteral("appareils.csv"),
                                                      QStringLiteral("Fichiers CSV (*.csv)"));
    if (path.isEmpty()) return;
    QString error;
    if (ExportCsv(path, &error).isEmpty()) {
        QMessageBox::warning(
            this, windowTitle(),
            QStringLiteral("Le tableau n'a pas pu être enregistré : %1").arg(error));
    }
}

// The bodies picked in the table, else the most used ones; each keeps the
// colour and dash it was first charted with.
QList<ChartBody> BodyHistoryWindow::ChartedBodies() {
    const std::vector<BodyRow>& rows = m_model->Rows();
    QList<qsizetype> chosen;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) {
        chosen.append(m_sorted->mapToSource(index).row());
    }
    std::sort(chosen.begin(), chosen.end());
    if (chosen.isEmpty()) {
        QList<std::uint64_t> photos;
        for (const BodyRow& row : rows) photos.append(row.points.empty() ? 0 : row.photos);
        chosen = MostUsed(photos, kMostChartedBodies);
    }
    QList<ChartBody> bodies;
    for (const qsizetype index : chosen) {
        ChartBody body = ChartBodyOf(rows[std::size_t(index)]);
        if (body.points.isEmpty()) continue;
        auto style = m_styles.constFind(body.name);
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
    const QPalette themed = palette();
    // While the first photos are read, an empty chart says so rather than
    // that there is nothing to draw.
    QChart* chart = BodyCountChart(bodies, title, &themed,
                                   IsReading() ? QStringLiteral("Lecture des photos…") : QString())
                        .release();
    m_chartDrawsNothing = bodies.isEmpty();
    chart->legend()->setFont(font());  // the window's, for long names on a small screen
    FitChartLegend(*chart);
    QChart* previous = m_chartView->chart();
    m_chartView->setChart(chart);
    m_chartView->setAccessibleDescription(ChartSummary(bodies));
    QHash<QString, QColor> colours;
    for (const ChartBody& body : bodies) colours.insert(body.name, ChartPen(body.style).color());
    m_model->SetChartColours(std::move(colours));
    delete previous;
}

// The photos running backwards of the body the table's cursor is on, each a
// line a keyboard reaches and a screen reader reads.
void BodyHistoryWindow::ShowBackwards() {
    m_backwards->clear();
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid()) {
        m_backwardsCaption->setText(QStringLiteral("Photos en recul :"));
        return;
    }
    const BodyRow& row = RowAt(current);
    m_backwardsCaption->setText(
        QStringLiteral("Photos en recul de %1 :").arg(Text(BodySeriesName(row))));
    if (row.backwards.empty()) {
        m_backwards->addItem(QStringLiteral("Aucune photo en recul"));
        return;
    }
    for (const std::string& path : row.backwards) {
        auto* item = new QListWidgetItem(Text(path), m_backwards);
        item->setToolTip(item->text());
    }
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
