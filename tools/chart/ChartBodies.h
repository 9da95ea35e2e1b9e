#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

#include "BodyCountChart.h"

// Reads the report tool's lines, one JSON object per body:
// {"name":"NIKON D70 n° 123","photos":12,"points":[[seconds,count],...]}
// ("photos" may be left out). Nothing when a line is not such an object.
std::optional<QList<ChartBody>> ReadChartBodies(const QByteArray& lines);
