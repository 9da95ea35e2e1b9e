#include "BodyChartPicture.h"

#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "BodyCountChart.h"

namespace {

// Draws the chart at the picture's size with `painter`.
void Draw(const QList<ChartBody>& bodies, QPainter& painter) {
    QGraphicsScene scene;
    QChart* chart = BodyCountChart(bodies).release();
    scene.addItem(chart);  // the scene owns it from here
    const QRectF area(QPointF(0, 0), QSizeF(BodyChartPicture::kSize));
    chart->setGeometry(area);
    scene.setSceneRect(area);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&painter, area, area);
}

}  // namespace

BodyChartPicture::Format BodyChartPicture::FormatOf(const QString& path) {
    return path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) ? Format::Svg : Format::Png;
}

bool BodyChartPicture::Save(QIODevice& device, Format format) const {
    return format == Format::Svg ? SaveSvg(device) : SavePng(device);
}

bool BodyChartPicture::SavePng(QIODevice& device) const {
    QImage image(kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        Draw(m_bodies, painter);
    }
    return image.save(&device, "PNG");
}

bool BodyChartPicture::SaveSvg(QIODevice& device) const {
    QSvgGenerator generator;
    generator.setOutputDevice(&device);
    generator.setSize(kSize);
    generator.setViewBox(QRect(QPoint(0, 0), kSize));
    generator.setTitle(QStringLiteral("Déclenchements"));
    QPainter painter;
    if (!painter.begin(&generator)) return false;
    painter.fillRect(QRect(QPoint(0, 0), kSize), Qt::white);
    Draw(m_bodies, painter);
    return painter.end();
}
