#pragma once

#include <QIODevice>
#include <QList>
#include <QSize>
#include <QString>

#include "ChartBodies.h"

// The chart of the count of each body against the date its photos were
// taken, one line per body, as a picture a person reads at 100 % on a
// 1280×800 screen.
class BodyChartPicture {
public:
    static constexpr QSize kSize{1200, 720};

    explicit BodyChartPicture(QList<ChartBody> bodies) : m_bodies(std::move(bodies)) {}

    enum class Format { Png, Svg };
    // SVG for a name that ends in .svg (any case), else PNG.
    static Format FormatOf(const QString& path);

    // Writes the picture to `device`, open for writing. False when it could
    // not be made; whether its bytes reached the device, the device tells.
    bool Save(QIODevice& device, Format format) const;

private:
    bool SavePng(QIODevice& device) const;
    bool SaveSvg(QIODevice& device) const;

    QList<ChartBody> m_bodies;
};
