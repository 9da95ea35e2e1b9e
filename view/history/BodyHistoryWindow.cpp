#include "BodyHistoryWindow.h"

#include <QChartView>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

#include "BodyCountChart.h"
#include "BodyTable.h"

namespace {

// Fits a 1280×800 screen with its panels, the table and the chart readable.
constexpr QSize kFirstSize{1180, 720};

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString PhotosText(std::size_t count) {
    return count == 1 ? QStringLiteral("1 photo") : QStringLiteral("%1 photos").arg(count);
}

QString BackwardsTip(const BodyRow& row) {
    if (row.backwards.empty()) return {};
    QString tip = QStringLiteral("Nombre en recul :");
    for (const std::string& path : row.backwards) tip += QLatin1Char('\n') + Text(path);
    return tip;
}

QTableWidget* NewTable(QWidget* parent) {
    auto* table = new QTableWidget(parent);
    table->setAccessibleName(QStringLiteral("Appareils"));
    table->setColumnCount(int(BodyColumns().size()));
    QStringList titles;
    for (const BodyColumn& column : BodyColumns()) titles << Text(std::string(column.title));
    table->setHorizontalHeaderLabels(titles);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setTabKeyNavigation(false);
    return table;
}

}  // namespace

BodyHistoryWindow::BodyHistoryWindow(const QString& folder, QWidget* parent,
                                     FolderHistoryReader::BeforePhoto beforePhoto)
    : QWidget(parent, Qt::Window),
      m_reader(std::make_unique<FolderHistoryReader>(QFile::encodeName(folder).toStdString())),
      m_table(NewTable(this)),
      m_chartView(new QChartView(this)),
      m_status(new QLabel(this)),
      m_progress(new QProgressBar(this)),
      m_button(new QPushButton(QStringLiteral("Annuler"), this)) {
    setWindowTitle(QStringLiteral("Historique des déclenchements"));
    setAccessibleName(windowTitle());
    resize(kFirstSize);

    auto* where = new QLabel(QStringLiteral("Dossier : %1").arg(folder), this);
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setAccessibleName(QStringLiteral("Courbe des déclenchements"));
    m_chartView->setMinimumHeight(260);
    m_progress->setAccessibleName(QStringLiteral("Progression de la lecture"));
    m_progress->setFormat(QStringLiteral("%p %"));
    m_progress->setRange(0, 0);  // busy until the photos are counted
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setText(QStringLiteral("Recherche des photos du dossier…"));
    connect(m_button, &QPushButton::clicked, this, [this] { OnButton(); });

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_table);
    splitter->addWidget(m_chartView);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({kFirstSize.height() * 2 / 5, kFirstSize.height() * 3 / 5});
    splitter->setChildrenCollapsible(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(m_progress, 1);
    bottom->addWidget(m_button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(where);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);
    ShowChart({});

    if (beforePhoto) m_reader->SetBeforePhoto(std::move(beforePhoto));
    m_reader->Start();
    connect(&m_timer, &QTimer::timeout, this, [this] { Refresh(); });
    m_timer.start(kRefreshMs);
}

BodyHistoryWindow::~BodyHistoryWindow() = default;  // the reader stops and joins

void BodyHistoryWindow::Cancel() {
    if (!IsReading()) return;
    m_reader->Stop();
    m_button->setEnabled(false);  // until the reading has ended, at the next look
    m_status->setText(QStringLiteral("Arrêt de la lecture…"));
}

void BodyHistoryWindow::OnButton() {
    if (IsReading()) {
        Cancel();
    } else {
        close();
    }
}

void BodyHistoryWindow::Refresh() {
    if (!m_reader) return;
    const FolderHistoryReader::Progress progress = m_reader->ProgressSince(m_generation);
    if (progress.generation == m_generation) return;
    m_generation = progress.generation;
    const std::vector<BodyRow> rows = SortedByName(progress.rows);
    ShowRows(rows);
    ShowChart(rows);
    ShowProgress(progress);
    if (!progress.finished) return;
    m_finished = true;
    m_timer.stop();
    m_button->setText(QStringLiteral("Fermer"));
    m_button->setEnabled(true);
}

void BodyHistoryWindow::ShowRows(const std::vector<BodyRow>& rows) {
    const auto columns = BodyColumns();
    m_table->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < int(columns.size()); ++c) {
            auto* item =
                new QTableWidgetItem(Text(columns[std::size_t(c)].cell(rows[std::size_t(r)])));
            item->setTextAlignment(
                Qt::AlignVCenter |
                (columns[std::size_t(c)].alignRight ? Qt::AlignRight : Qt::AlignLeft));
            if (c == int(columns.size()) - 1) item->setToolTip(BackwardsTip(rows[std::size_t(r)]));
            m_table->setItem(r, c, item);
        }
    }
}

void BodyHistoryWindow::ShowChart(const std::vector<BodyRow>& rows) {
    QList<ChartBody> bodies;
    for (const BodyRow& row : rows) {
        if (row.points.empty()) continue;
        ChartBody body{Text(BodySeriesName(row)), {}};
        for (const auto& [seconds, count] : row.points) {
            body.points.append(QPointF(double(seconds) * 1000.0, double(count)));
        }
        bodies.append(std::move(body));
    }
    QChart* previous = m_chartView->chart();
    m_chartView->setChart(BodyCountChart(bodies).release());
    delete previous;
}

void BodyHistoryWindow::ShowProgress(const FolderHistoryReader::Progress& progress) {
    if (progress.walking) return;
    const int total = int(std::min<std::size_t>(progress.photosToRead, INT_MAX));
    m_progress->setRange(0, std::max(total, 1));
    m_progress->setValue(total == 0 ? 1 : int(progress.photosRead));
    QString text;
    if (progress.finished && progress.stopped) {
        text = QStringLiteral("Lecture annulée : %1 lues sur %2")
                   .arg(PhotosText(progress.photosRead))
                   .arg(progress.photosToRead);
    } else if (progress.finished && progress.photosToRead == 0) {
        text = QStringLiteral("Aucune photo dans ce dossier");
    } else if (progress.finished) {
        text = QStringLiteral("%1 lues").arg(PhotosText(progress.photosRead));
    } else {
        text = QStringLiteral("Lecture : %1 sur %2")
                   .arg(PhotosText(progress.photosRead))
                   .arg(progress.photosToRead);
    }
    if (progress.unreadable != 0) {
        text += QStringLiteral(", %1 illisible%2")
                    .arg(progress.unreadable)
                    .arg(progress.unreadable == 1 ? QString() : QStringLiteral("s"));
    }
    m_status->setText(text);
}

void BodyHistoryWindow::closeEvent(QCloseEvent* event) {
    m_timer.stop();
    m_reader.reset();  // stops the reading and waits for its thread
    m_finished = true;
    QWidget::closeEvent(event);
}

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
