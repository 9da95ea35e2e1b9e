#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include "ChartBodies.h"

// The chart of the count of each body against the date its photos were
// taken, one line per body, under `title`, as a picture a person reads at 100 % on a
// 1280×800 screen.
class BodyChartPicture {
public:
    static constexpr QSize kSize{1200, 720};

    BodyChartPicture(QList<ChartBody> bodies, QString title)
        : m_bodies(std::move(bodies)), m_title(std::move(title)) {}

    // Writes the picture to `path`: SVG when it ends in .svg (any case), else
    // PNG. False when the file could not be written.
    bool Save(const QString& path) const;

private:
    bool SavePng(const QString& path) const;
    bool SaveSvg(const QString& path) const;

    QList<ChartBody> m_bodies;
    QString m_title;
};
