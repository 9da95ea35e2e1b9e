#pragma once

#include <QChart>
#include <QList>
#include <QPalette>
#include <QPen>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <memory>

// One body's line: its name for the legend (plain text, whatever it holds)
// and its count over time, x in milliseconds since 1970 of the camera's own
// clock (read as UTC: it has no time zone), y the count. `photos` ranks the
// bodies by use; `style` picks its colour and dash, so that a body keeps them
// whatever else is drawn beside it (a negative one: its place in the list).
struct ChartBody {
    QString name;
    QList<QPointF> points;
    std::uint64_t photos = 0;
    int style = -1;
    // The shutter life its maker rates the body for (150000, "150 000 cycles
    // testés par Nikon"): a level line when the counts' range reaches it.
    std::uint32_t ratedCycles = 0;  // 0: no rating
    QString ratedText;
};

// How many bodies a chart shows when nobody chose: beyond that, lines and
// legend stop being readable.
constexpr qsizetype kMostChartedBodies = 10;

// The places of the `most` bodies with the most photos (`photos`, one number
// per body), in increasing order; ties go to the first.
QList<qsizetype> MostUsed(const QList<std::uint64_t>& photos, qsizetype most);

// The chart's title: what it shows, and of how many bodies when not all of
// them ("Déclenchements : les 10 appareils les plus utilisés sur 300").
enum class ChartChoice { MostUsed, Picked };
QString ChartTitle(qsizetype shown, qsizetype total, ChartChoice choice);

// The chart of the count of each body against the date its photos were
// taken, one line per body, with a title, French axis titles and the bodies'
// full names as legend (as many as it has room for, then "… et 12 autres
// appareils"), and as level dashed lines, named in the legend, the rated
// shutter lives of the bodies whose counts reach half of theirs (the count
// axis reaching them): what obturon3-chart draws into a file and the history
// window shows. A count far above the rest of its body's (a misread) is left
// out of its line and said under the title; with no point at all the chart
// says `emptyTitle`, else that there is nothing to draw. With a `palette`,
// its background, texts and grid take that palette's colours (a dark theme);
// without, they are Qt Charts' light ones.
std::unique_ptr<QChart> BodyCountChart(const QList<ChartBody>& bodies, const QString& title,
                                       const QPalette* palette = nullptr,
                                       const QString& emptyTitle = {});

// The legend lists every line it has room for at the chart's size and in
// its font; the bodies it has none for are said in its last entry ("… et 12
// autres appareils"); the rated lives are always listed. Done at each layout;
// again after the legend's font is changed.
void FitChartLegend(QChart& chart);

// How many bodies have colours of their own; past them the dash changes.
inline constexpr int kChartColours = 30;

// The pen of a body's line: its colour, and past the colours its dash.
QPen ChartPen(int style);

// A short text alternative of the chart for screen readers.
QString ChartSummary(const QList<ChartBody>& bodies);
