#include "BodyCountChart.h"

#include <QDateTime>
#include <QDateTimeAxis>
#include <QFont>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>

#include <limits>

namespace {

constexpr double kDayMs = 86400.0 * 1000.0;
// Up to this many points a line shows each of them as a dot.
constexpr qsizetype kMostMarkedPoints = 60;

QFont FontOfSize(int pixels, bool bold = false) {
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The time span and count range of every point, widened so that a single
// point or a flat line still has room around it.
struct Ranges {
    double firstMs = std::numeric_limits<double>::max();
    double lastMs = std::numeric_limits<double>::lowest();
    double lowest = std::numeric_limits<double>::max();
    double highest = std::numeric_limits<double>::lowest();
};

Ranges RangesOf(const QList<ChartBody>& bodies) {
    Ranges ranges;
    for (const ChartBody& body : bodies) {
        for (const QPointF& point : body.points) {
            ranges.firstMs = std::min(ranges.firstMs, point.x());
            ranges.lastMs = std::max(ranges.lastMs, point.x());
            ranges.lowest = std::min(ranges.lowest, point.y());
            ranges.highest = std::max(ranges.highest, point.y());
        }
    }
    if (ranges.firstMs > ranges.lastMs) {  // no point at all: today, 0 to 10
        ranges.firstMs = ranges.lastMs = double(QDateTime::currentMSecsSinceEpoch());
        ranges.lowest = 0;
        ranges.highest = 10;
    }
    const double margin = std::max(kDayMs, (ranges.lastMs - ranges.firstMs) * 0.02);
    ranges.firstMs -= margin;
    ranges.lastMs += margin;
    if (ranges.highest - ranges.lowest < 10) ranges.highest = ranges.lowest + 10;
    ranges.lowest = std::max(0.0, ranges.lowest - (ranges.highest - ranges.lowest) * 0.05);
    return ranges;
}

// The date axis reads its times in the local time zone, and a camera's clock
// has none: each point goes where the local clock reads what the camera's
// did, so that the axis shows the camera's own dates and hours.
QList<ChartBody> OnLocalClock(QList<ChartBody> bodies) {
    for (ChartBody& body : bodies) {
        for (QPointF& point : body.points) {
            const QDateTime camera = QDateTime::fromMSecsSinceEpoch(qint64(point.x()), Qt::UTC);
            point.setX(double(QDateTime(camera.date(), camera.time()).toMSecsSinceEpoch()));
        }
    }
    return bodies;
}

}  // namespace

std::unique_ptr<QChart> BodyCountChart(const QList<ChartBody>& cameraBodies) {
    const QList<ChartBody> bodies = OnLocalClock(cameraBodies);
    auto chart = std::make_unique<QChart>();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(FontOfSize(15));

    const Ranges ranges = RangesOf(bodies);
    auto* dates = new QDateTimeAxis;
    dates->setTitleText(QStringLiteral("Date de prise de vue"));
    const double years = (ranges.lastMs - ranges.firstMs) / (365.0 * kDayMs);
    dates->setFormat(years > 2 ? QStringLiteral("MM/yyyy") : QStringLiteral("dd/MM/yyyy"));
    dates->setTickCount(8);
    dates->setRange(QDateTime::fromMSecsSinceEpoch(qint64(ranges.firstMs)),
                    QDateTime::fromMSecsSinceEpoch(qint64(ranges.lastMs)));
    auto* counts = new QValueAxis;
    counts->setTitleText(QStringLiteral("Déclenchements"));
    counts->setLabelFormat(QStringLiteral("%.0f"));
    counts->setRange(ranges.lowest, ranges.highest);
    counts->applyNiceNumbers();
    for (QAbstractAxis* axis :
         {static_cast<QAbstractAxis*>(dates), static_cast<QAbstractAxis*>(counts)}) {
        axis->setTitleFont(FontOfSize(16, true));
        axis->setLabelsFont(FontOfSize(14));
    }
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(counts, Qt::AlignLeft);

    for (const ChartBody& body : bodies) {
        auto* series = new QLineSeries;
        series->setName(body.name);
        series->append(body.points);
        series->setPointsVisible(body.points.size() <= kMostMarkedPoints);
        series->setMarkerSize(7);
        chart->addSeries(series);  // gives the series its colour
        QPen pen = series->pen();
        pen.setWidth(3);
        series->setPen(pen);
        series->attachAxis(dates);
        series->attachAxis(counts);
    }
    return chart;
}
