#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

// One body as the report tool hands it over: its name and its count over
// time, x in milliseconds since 1970 (the camera's own clock, read as UTC),
// y the count.
struct ChartBody {
    QString name;
    QList<QPointF> points;
};

// Reads the report tool's lines, one JSON object per body:
// {"name":"NIKON D70 n° 123","points":[[seconds,count],...]}. Nothing when a
// line is not such an object.
std::optional<QList<ChartBody>> ReadChartBodies(const QByteArray& lines);
