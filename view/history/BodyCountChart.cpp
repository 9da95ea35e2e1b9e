#include "BodyCountChart.h"

#include <QDateTime>
#include <QDateTimeAxis>
#include <QFont>
#include <QFontMetricsF>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPalette>
#include <QValueAxis>

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

constexpr double kHourMs = 3600.0 * 1000.0;
constexpr double kDayMs = 24 * kHourMs;
// Up to this many points a line shows each of them as a dot: more dots, and
// small, would merge into a thick line and hide its dash.
constexpr qsizetype kMostMarkedPoints = 8;
constexpr qreal kMarkerSize = 6;
// A body's rated shutter life is drawn once its counts reach this share of it.
constexpr double kRatedLineFrom = 0.5;
// What marks a series that is no body's line: a rated life, the legend's
// last entry for the bodies it has no room for.
constexpr char kRatedProperty[] = "ratedLife";
constexpr char kMoreProperty[] = "moreBodies";
// A legend of this many bodies fits the smallest chart the window shows.
constexpr qsizetype kLegendAlwaysFits = 4;
// A count above both of these, against its body's median, is a misread: no
// shutter wears ten times faster than the rest of its photos say, and a
// young body's first thousands are not misreads.
constexpr double kMisreadFactor = 10.0;
constexpr double kMisreadMargin = 10000.0;

// Thirty colours, each seen on a light and on a dark background (a contrast of
// 2:1 at least against white and against a dark grey): first nine
// told apart by most eyes, the colour-blind's included, then hues around the
// circle, neighbours apart in saturation and lightness. Past them the dash
// changes, so that a hundred and twenty bodies look different before one
// repeats.
constexpr int kColourCount = kChartColours;
const QList<QColor>& Colours() {
    static const QList<QColor> colours = [] {
        QList<QColor> list = {
            QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00), QColor(0x00, 0x9E, 0x73),
            QColor(0xCC, 0x79, 0xA7), QColor(0xE6, 0x9F, 0x00), QColor(0x56, 0xB4, 0xE9),
            QColor(0x99, 0x99, 0x33), QColor(0xAA, 0x33, 0x77), QColor(0x44, 0xAA, 0x99)};
        const struct {
            double saturation, value;
        } levels[] = {{0.80, 0.80}, {0.40, 0.65}, {0.45, 0.55}};
        const int more = kColourCount - int(list.size());
        for (int i = 0; i < more; ++i) {
            const int hue = (i * 360 / more + 1) % 360;
            const auto& level = levels[i % 3];
            list.append(QColor::fromHsvF(hue / 360.0, level.saturation, level.value));
        }
        return list;
    }();
    return colours;
}
const Qt::PenStyle kDashes[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};

QFont FontOfSize(int pixels, bool bold = false) {
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

const QLocale& French() {
    static const QLocale locale(QLocale::French, QLocale::France);
    return locale;
}

double Median(QList<double> values) {
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The bodies without their misread counts, and how many were left out.
struct Cleaned {
    QList<ChartBody> bodies;
    qsizetype misreads = 0;
};

Cleaned WithoutMisreads(QList<ChartBody> bodies) {
    Cleaned cleaned;
    for (ChartBody& body : bodies) {
        if (body.points.isEmpty()) continue;
        QList<double> counts;
        for (const QPointF& point : body.points) counts.append(point.y());
        const double median = Median(counts);
        const qsizetype before = body.points.size();
        body.points.removeIf([median](const QPointF& point) {
            return point.y() > median * kMisreadFactor && point.y() > median + kMisreadMargin;
        });
        cleaned.misreads += before - body.points.size();
    }
    cleaned.bodies = std::move(bodies);
    return cleaned;
}

// The time span and count range of every point.
struct Ranges {
    double firstMs = std::numeric_limits<double>::max();
    double lastMs = std::numeric_limits<double>::lowest();
    double lowest = std::numeric_limits<double>::max();
    double highest = std::numeric_limits<double>::lowest();
    bool Empty() const { return firstMs > lastMs; }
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

QDateTime LocalTime(double ms) {
    return QDateTime::fromMSecsSinceEpoch(qint64(ms));
}

// Each tick of the date axis needs room for its label: as many ticks as the
// plot's width holds, up to the most its span takes (kept on the axis).
constexpr char kMostTicks[] = "mostTicks";

void FitDateTicks(QChart& chart) {
    for (QAbstractAxis* axis : chart.axes(Qt::Horizontal)) {
        auto* dates = qobject_cast<QDateTimeAxis*>(axis);
        if (!dates) continue;
        const QString widest =
            QDateTime(QDate(2000, 12, 28), QTime(23, 58)).toString(dates->format());
        const double room = QFontMetricsF(dates->labelsFont()).horizontalAdvance(widest) * 1.5;
        const int fits = int(chart.plotArea().width() / room) + 1;
        dates->setTickCount(std::clamp(fits, 2, std::max(2, dates->property(kMostTicks).toInt())));
    }
}

// The dates, with room around the points; each tick a different date, or
// within two days a different hour.
QDateTimeAxis* DateAxis(const Ranges& ranges) {
    auto* axis = new QDateTimeAxis;
    axis->setTitleText(QStringLiteral("Date de prise de vue"));
    const double span = ranges.lastMs - ranges.firstMs;
    const bool hours = span < 2 * kDayMs;
    const double margin = std::max(span * 0.03, hours ? kHourMs : kDayMs);
    const double first = ranges.firstMs - margin;
    const double last = ranges.lastMs + margin;
    const double days = (last - first) / kDayMs;
    if (hours) {
        axis->setFormat(QStringLiteral("dd/MM HH:mm"));
        axis->setTickCount(6);
    } else if (days > 2 * 365) {
        axis->setFormat(QStringLiteral("MM/yyyy"));
        axis->setTickCount(8);
    } else {
        axis->setFormat(QStringLiteral("dd/MM/yyyy"));
        axis->setTickCount(int(std::clamp(days, 2.0, 8.0)));
    }
    axis->setProperty(kMostTicks, axis->tickCount());
    axis->setRange(LocalTime(first), LocalTime(last));
    return axis;
}

// The counts, with thousands separated ("12 345").
// up to `level` too (a rated shutter life drawn).
QValueAxis* CountAxis(const Ranges& ranges, double level) {
    auto* axis = new QValueAxis;
    axis->setTitleText(QStringLiteral("Déclenchements"));
    axis->setLabelFormat(QStringLiteral("%.0f"));
    double lowest = ranges.lowest;
    double highest = std::max({ranges.highest, lowest + 10, level});
    lowest = std::max(0.0, lowest - (highest - lowest) * 0.05);
    axis->setRange(lowest, highest + (highest - lowest) * 0.03);
    axis->applyNiceNumbers();
    return axis;
}

void StyleAxis(QAbstractAxis* axis) {
    axis->setTitleFont(FontOfSize(16, true));
    axis->setLabelsFont(FontOfSize(14));
}

// A line of the chart; its legend entry shows its name as written, even one
// that looks like markup.
void AddLine(QChart& chart, const ChartBody& body, int style, QAbstractAxis* dates,
             QAbstractAxis* counts) {
    auto* series = new QLineSeries;
    series->setName(body.name);
    series->append(body.points);
    series->setPointsVisible(body.points.size() <= kMostMarkedPoints);
    series->setMarkerSize(kMarkerSize);
    series->setPen(ChartPen(style));
    chart.addSeries(series);
    series->attachAxis(dates);
    series->attachAxis(counts);
    for (QLegendMarker* marker : chart.legend()->markers(series)) {
        marker->setLabel(body.name.toHtmlEscaped());
    }
}

// Whether a body's rated shutter life is drawn: its counts have reached half
// of it. Whatever else the axis holds, a body far from its rating gets no
// line, and one near or past it always does.
bool RatedLineDrawn(const ChartBody& body) {
    if (body.ratedCycles == 0 || body.points.isEmpty()) return false;
    double highest = 0;
    for (const QPointF& point : body.points) highest = std::max(highest, point.y());
    return highest >= double(body.ratedCycles) * kRatedLineFrom;
}

// The highest rating drawn, 0 for none: the count axis reaches it.
double HighestRatedLine(const QList<ChartBody>& bodies) {
    double highest = 0;
    for (const ChartBody& body : bodies) {
        if (RatedLineDrawn(body)) highest = std::max(highest, double(body.ratedCycles));
    }
    return highest;
}

// "150 000 cycles testés par Nikon": one level line per rating of a body
// drawn whose counts reach half of it, across the whole date axis, named in
// the legend.
void AddRatedLines(QChart& chart, const QList<ChartBody>& bodies, QDateTimeAxis* dates,
                   QValueAxis* counts, const QColor& colour) {
    QList<QString> drawn;
    for (const ChartBody& body : bodies) {
        if (!RatedLineDrawn(body)) continue;
        const double level = double(body.ratedCycles);
        const QString& name = body.ratedText;
        if (drawn.contains(name)) continue;
        drawn.append(name);
        auto* series = new QLineSeries;
        series->setName(name);
        series->setProperty(kRatedProperty, true);
        series->append(double(dates->min().toMSecsSinceEpoch()), level);
        series->append(double(dates->max().toMSecsSinceEpoch()), level);
        QPen pen(colour, 2);
        pen.setStyle(Qt::DashLine);
        series->setPen(pen);
        chart.addSeries(series);
        series->attachAxis(dates);
        series->attachAxis(counts);
        for (QLegendMarker* marker : chart.legend()->markers(series)) {
            marker->setLabel(name.toHtmlEscaped());
        }
    }
}

}  // namespace

void FitChartLegend(QChart& chart) {
    QLegend* legend = chart.legend();
    if (!legend->isVisible()) return;
    QList<QLegendMarker*> bodies;
    QLegendMarker* more = nullptr;
    qsizetype rated = 0;
    for (QLegendMarker* marker : legend->markers()) {
        if (marker->series()->property(kMoreProperty).toBool()) {
            more = marker;
        } else if (marker->series()->property(kRatedProperty).toBool()) {
            ++rated;
        } else {
            bodies.append(marker);
        }
    }
    if (more == nullptr) return;
    // One entry's height: a line of the legend's font and Qt's spacing,
    // rather more than less.
    const double entry = QFontMetricsF(legend->font()).height() * 1.45 + 2;
    // From the plot's top (the legend's first entry) to the chart's margin.
    const double room = chart.geometry().height() - chart.plotArea().top() - entry;
    const qsizetype fits = std::max<qsizetype>(1, qsizetype(room / entry) - rated);
    const bool all = bodies.size() <= fits;
    const qsizetype listed = all ? bodies.size() : fits - 1;
    for (qsizetype i = 0; i < bodies.size(); ++i) bodies[i]->setVisible(i < listed);
    more->setVisible(!all);
    const qsizetype others = bodies.size() - listed;
    const QString label = others == 1 ? QStringLiteral("… et 1 autre appareil")
                                      : QStringLiteral("… et %1 autres appareils").arg(others);
    if (more->series()->name() != label) more->series()->setName(label);
    more->setLabel(label);
}

namespace {

void AddMoreEntry(QChart& chart, QAbstractAxis* dates, QAbstractAxis* counts) {
    auto* series = new QLineSeries;
    series->setProperty(kMoreProperty, true);
    series->setPen(QPen(Qt::transparent));
    chart.addSeries(series);
    series->attachAxis(dates);
    series->attachAxis(counts);
    for (QLegendMarker* marker : chart.legend()->markers(series)) marker->setVisible(false);
}

// Texts, grid and background in the colours of `palette`: a dark theme gets
// a dark chart.
void FollowPalette(QChart& chart, const QPalette& palette) {
    const QColor text = palette.color(QPalette::WindowText);
    chart.setBackgroundBrush(palette.brush(QPalette::Base));
    chart.setBackgroundPen(Qt::NoPen);
    chart.setTitleBrush(text);
    chart.legend()->setLabelColor(text);
    for (QAbstractAxis* axis : chart.axes()) {
        axis->setLabelsColor(text);
        axis->setTitleBrush(text);
        axis->setLinePenColor(palette.color(QPalette::Mid));
        QColor grid = text;
        grid.setAlphaF(0.18);
        axis->setGridLineColor(grid);
    }
}

// The chart's title: drawn as markup, so made of escaped texts only.
void SetTitle(QChart& chart, const QString& title, const QString& note) {
    QString markup = title.toHtmlEscaped();
    if (!note.isEmpty())
        markup += QStringLiteral("<br><small>%1</small>").arg(note.toHtmlEscaped());
    chart.setTitle(markup);
    chart.setTitleFont(FontOfSize(18, true));
}

QString MisreadNote(qsizetype misreads) {
    if (misreads == 0) return {};
    return misreads == 1
               ? QStringLiteral("1 nombre improbable (mal lu) laissé hors de la courbe")
               : QStringLiteral("%1 nombres improbables (mal lus) laissés hors de la courbe")
                     .arg(misreads);
}

const QString kNothingToDraw =
    QStringLiteral("Rien à tracer : aucune photo datée avec un nombre de déclenchements");

}  // namespace

QList<qsizetype> MostUsed(const QList<std::uint64_t>& photos, qsizetype most) {
    QList<qsizetype> order(photos.size());
    std::iota(order.begin(), order.end(), 0);
    if (order.size() <= most) return order;
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return photos[a] > photos[b]; });
    order.resize(most);
    std::sort(order.begin(), order.end());
    return order;
}

QString ChartTitle(qsizetype shown, qsizetype total, ChartChoice choice) {
    const QString title = QStringLiteral("Déclenchements au fil des prises de vue");
    if (shown == total && choice == ChartChoice::MostUsed) return title;
    if (choice == ChartChoice::Picked) {
        return shown == 1 ? QStringLiteral("%1 : 1 appareil choisi sur %2").arg(title).arg(total)
                          : QStringLiteral("%1 : %2 appareils choisis sur %3")
                                .arg(title)
                                .arg(shown)
                                .arg(total);
    }
    return QStringLiteral("%1 : les %2 appareils les plus utilisés sur %3")
        .arg(title)
        .arg(shown)
        .arg(total);
}

std::unique_ptr<QChart> BodyCountChart(const QList<ChartBody>& cameraBodies, const QString& title,
                                       const QPalette* palette, const QString& emptyTitle) {
    const Cleaned cleaned = WithoutMisreads(OnLocalClock(cameraBodies));
    auto chart = std::make_unique<QChart>();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setLocale(French());
    chart->setLocalizeNumbers(true);
    const Ranges ranges = RangesOf(cleaned.bodies);
    if (ranges.Empty()) {
        SetTitle(*chart, emptyTitle.isEmpty() ? kNothingToDraw : emptyTitle, {});
        chart->legend()->hide();
        if (palette) FollowPalette(*chart, *palette);
        return chart;
    }
    SetTitle(*chart, title, MisreadNote(cleaned.misreads));
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setFont(FontOfSize(15));
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);

    QDateTimeAxis* dates = DateAxis(ranges);
    QValueAxis* counts = CountAxis(ranges, HighestRatedLine(cleaned.bodies));
    StyleAxis(dates);
    StyleAxis(counts);
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(counts, Qt::AlignLeft);
    QChart* laidOut = chart.get();
    QObject::connect(laidOut, &QChart::plotAreaChanged, laidOut, [laidOut] {
        FitDateTicks(*laidOut);
        FitChartLegend(*laidOut);
    });
    for (qsizetype i = 0; i < cleaned.bodies.size(); ++i) {
        const ChartBody& body = cleaned.bodies[i];
        if (body.points.isEmpty()) continue;
        AddLine(*chart, body, body.style >= 0 ? body.style : int(i), dates, counts);
    }
    QColor rated = palette ? palette->color(QPalette::WindowText) : QColor(0x55, 0x55, 0x55);
    if (palette) rated.setAlphaF(0.75);
    AddRatedLines(*chart, cleaned.bodies, dates, counts, rated);
    if (cleaned.bodies.size() > kLegendAlwaysFits) AddMoreEntry(*chart, dates, counts);
    if (palette) FollowPalette(*chart, *palette);
    return chart;
}

QPen ChartPen(int style) {
    QPen pen(Colours()[style % kColourCount], 3);
    pen.setStyle(kDashes[(style / kColourCount) % int(std::size(kDashes))]);
    return pen;
}

QString ChartSummary(const QList<ChartBody>& bodies) {
    const Ranges ranges = RangesOf(WithoutMisreads(bodies).bodies);
    if (ranges.Empty()) return kNothingToDraw;
    qsizetype lines = 0;
    for (const ChartBody& body : bodies) lines += body.points.isEmpty() ? 0 : 1;
    const auto day = [](double ms) {
        return QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC)
            .toString(QStringLiteral("dd/MM/yyyy"));
    };
    return QStringLiteral("Courbe%1 de %2 appareil%1, du %3 au %4, de %5 à %6 déclenchements")
        .arg(lines == 1 ? QString() : QStringLiteral("s"))
        .arg(lines)
        .arg(day(ranges.firstMs), day(ranges.lastMs), French().toString(qint64(ranges.lowest)),
             French().toString(qint64(ranges.highest)));
}
