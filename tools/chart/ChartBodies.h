#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

#include "BodyCountChart.h"

// Reads the report tool's lines, one JSON object per body:
// {"name":"NIKON D70 n° 123","points":[[seconds,count],...]}. Nothing when a
// line is not such an object.
std::optional<QList<ChartBody>> ReadChartBodies(const QByteArray& lines);
