/*
 * Renders the chart of body counts into an image file. Save picks the writer from the path's
 * ending; both writers lay down a white ground, then hand their painter to Draw, which builds the
 * chart in a scene that lasts for that one call.
 */
#include "BodyChartPicture.h"

#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "BodyCountChart.h"

namespace {

// Draws the chart at the picture's size with `painter`.
void Draw(const QList<ChartBody>& bodies, const QString& title, QPainter& painter) {
    QGraphicsScene scene;
    QChart* chart = BodyCountChart(bodies, title).release();
    scene.addItem(chart);  // the scene owns it from here
    const QRectF area(QPointF(0, 0), QSizeF(BodyChartPicture::kSize));
    chart->setGeometry(area);
    scene.setSceneRect(area);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Source and target are the same rectangle, so the chart is drawn at scale 1.
    scene.render(&painter, area, area);
}

}  // namespace

bool BodyChartPicture::Save(const QString& path) const {
    return path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) ? SaveSvg(path)
                                                                      : SavePng(path);
}

bool BodyChartPicture::SavePng(const QString& path) const {
    QImage image(kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before image.save() reads the pixels.
        QPainter painter(&image);
        Draw(m_bodies, m_title, painter);
    }
    return image.save(path, "PNG");
}

bool BodyChartPicture::SaveSvg(const QString& path) const {
    QSvgGenerator generator;
    generator.setFileName(path);
    generator.setSize(kSize);
    generator.setViewBox(QRect(QPoint(0, 0), kSize));
    generator.setTitle(QStringLiteral("Déclenchements"));
    QPainter painter;
    // begin() opens the output file, so a path that cannot be opened fails here.
    if (!painter.begin(&generator)) return false;
    painter.fillRect(QRect(QPoint(0, 0), kSize), Qt::white);
    Draw(m_bodies, m_title, painter);
    return painter.end();
}
