#pragma once

#include <QChart>
#include <QList>
#include <QPointF>
#include <QString>

#include <memory>

// One body's line: its name for the legend and its count over time, x in
// milliseconds since 1970 of the camera's own clock (read as UTC: it has no
// time zone), y the count.
struct ChartBody {
    QString name;
    QList<QPointF> points;
};

// The chart of the count of each body against the date its photos were
// taken, one line per body, with French axis titles and the bodies' names as
// legend: what obturon3-chart draws into a file and the history window shows.
std::unique_ptr<QChart> BodyCountChart(const QList<ChartBody>& bodies);
