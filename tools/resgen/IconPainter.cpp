/*
 * Paints a camera in layers on a transparent square image, the body first and the lens over it, so
 * later shapes cover earlier ones. One Grid, built from the size, goes to each step and sets both
 * the scale and the mode: antialiased with gradients from 48 pixels up, rounded coordinates and
 * flat colours below. The painter's pen and brush carry over between steps, so each step sets what
 * it needs before drawing.
 */
#include "IconPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

// The drawing is laid out on a 32-unit grid; Grid maps it to pixels.
class Grid {
public:
    explicit Grid(int size) : m_scale(size / 32.0), m_smooth(size >= 48) {}

    // Rounding puts edges on pixel boundaries in the small mode: at size 16 the scale is 0.5, so
    // 2.5 units become 1.25 and then 1 pixel.
    double operator()(double units) const {
        const double pixels = units * m_scale;
        return m_smooth ? pixels : std::round(pixels);
    }
    // The edges are rounded, not the width, so shapes that share an edge in units still meet in
    // pixels.
    QRectF Rect(double left, double top, double right, double bottom) const {
        return QRectF(QPointF((*this)(left), (*this)(top)),
                      QPointF((*this)(right), (*this)(bottom)));
    }
    QRectF Circle(double cx, double cy, double radius) const {
        return Rect(cx - radius, cy - radius, cx + radius, cy + radius);
    }
    bool Smooth() const { return m_smooth; }
    double Scale() const { return m_scale; }

private:
    double m_scale;
    bool m_smooth;
};

// A disc: smooth when the grid is, else made of whole pixels whose centres lie
// inside it, so that small sizes get round, even rings.
void DrawDisc(QPainter& painter, const Grid& grid, double cx, double cy, double radius,
              const QBrush& brush) {
    if (grid.Smooth()) {
        painter.setBrush(brush);
        painter.drawEllipse(grid.Circle(cx, cy, radius));
        return;
    }
    // Centred on a pixel corner, every ring comes out symmetric.
    const double pcx = std::round(cx * grid.Scale()), pcy = std::round(cy * grid.Scale());
    const double pr = radius * grid.Scale();
    // The cast drops the fraction, so the scan starts one pixel early; the distance test decides
    // what is really drawn.
    for (int y = static_cast<int>(pcy - pr) - 1; y <= pcy + pr; ++y) {
        for (int x = static_cast<int>(pcx - pr) - 1; x <= pcx + pr; ++x) {
            const double dx = x + 0.5 - pcx, dy = y + 0.5 - pcy;
            // At size 16 a radius of 4.5 units is 2.25 pixels, squared 5.0625: a centre 1.5 by 1.5
            // away (4.5) is in, one 2.5 by 0.5 away (6.5) is out.
            if (dx * dx + dy * dy <= pr * pr) painter.fillRect(QRect(x, y, 1, 1), brush);
        }
    }
}

QBrush BodyBrush(const Grid& grid, const QRectF& area) {
    if (!grid.Smooth()) return QColor(0x26, 0x26, 0x28);
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0.0, QColor(0x4a, 0x4a, 0x4e));
    gradient.setColorAt(0.25, QColor(0x2c, 0x2c, 0x30));
    gradient.setColorAt(1.0, QColor(0x12, 0x12, 0x14));
    return gradient;
}

QPen Outline(const Grid& grid) {
    QPen pen(QColor(0x05, 0x05, 0x05));
    // Width 0 is Qt's cosmetic pen, one pixel wide at any scale. In the smooth mode size 48 gives
    // 0.9, raised to 1, and size 256 gives 4.8.
    pen.setWidthF(grid.Smooth() ? std::max(1.0, grid.Scale() * 0.6) : 0);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void PaintBody(QPainter& painter, const Grid& grid) {
    const QRectF body = grid.Rect(1.5, 10, 30.5, 27.5);
    QPainterPath shape;
    const double corner = grid(2.5);
    shape.addRoundedRect(body, corner, corner);
    QPolygonF prism;
    // The prism's foot at 10.5 lies below the body's top edge at 10, so that the two outlines
    // cross and can be merged.
    prism << QPointF(grid(10), grid(10.5)) << QPointF(grid(12.5), grid(4))
          << QPointF(grid(19.5), grid(4)) << QPointF(grid(22), grid(10.5));
    shape.addPolygon(prism);
    shape.closeSubpath();
    shape = shape.simplified();
    painter.setPen(Outline(grid));
    // The gradient runs from the prism's top to the body's foot, so both are shaded as one piece.
    painter.setBrush(BodyBrush(grid, grid.Rect(1.5, 4, 30.5, 27.5)));
    painter.drawPath(shape);

    // Shutter release on the grip, and the grip itself.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x9a, 0x9a, 0xa0));
    painter.drawRect(grid.Rect(3.5, 7.5, 8, 9.5));
    painter.setBrush(QColor(0x0c, 0x0c, 0x0e));
    painter.drawRect(grid.Rect(2.5, 12, 7, 26.5));
    painter.setBrush(QColor(0xd0, 0x20, 0x20));
    painter.drawRect(grid.Rect(7, 12, 8, 26.5));  // red line along the grip

    // Light on the prism top.
    painter.setBrush(QColor(0x70, 0x70, 0x78));
    painter.drawRect(grid.Rect(13, 5, 19, 6));
}

void PaintLens(QPainter& painter, const Grid& grid) {
    const double cx = 18.5, cy = 19;
    // The pen only outlines the ellipse of the smooth mode. The small mode fills single pixels,
    // which no pen affects, so a slightly larger dark disc underneath makes the rim.
    if (grid.Smooth()) {
        painter.setPen(Outline(grid));
    } else {
        DrawDisc(painter, grid, cx, cy, 8.6, QColor(0x05, 0x05, 0x05));
    }
    DrawDisc(painter, grid, cx, cy, 8, QColor(0xb8, 0xb8, 0xc0));  // mount ring
    // Cleared only after the mount ring, so that the ring alone is outlined.
    painter.setPen(Qt::NoPen);
    DrawDisc(painter, grid, cx, cy, 6.5, QColor(0x18, 0x18, 0x1a));

    QBrush glass = QColor(0x28, 0x48, 0x90);
    if (grid.Smooth()) {
        const QRectF area = grid.Circle(cx, cy, 4.5);
        // The focal point sits up and to the left by a fifth of the diameter each way, which is
        // still inside the circle.
        QRadialGradient gradient(area.center(), area.width() / 2,
                                 area.center() - QPointF(area.width() / 5, area.width() / 5));
        gradient.setColorAt(0.0, QColor(0x6c, 0x9c, 0xe0));
        gradient.setColorAt(0.6, QColor(0x24, 0x44, 0x8c));
        gradient.setColorAt(1.0, QColor(0x0c, 0x14, 0x30));
        glass = gradient;
    }
    DrawDisc(painter, grid, cx, cy, 4.5, glass);
    DrawDisc(painter, grid, cx - 1.8, cy - 1.8, grid.Smooth() ? 1.1 : 1.2,
             QColor(0xff, 0xff, 0xff, grid.Smooth() ? 200 : 255));
}

}  // namespace

QImage IconPainter::Paint(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before anything is blended
    // onto it.
    image.fill(Qt::transparent);
    const Grid grid(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, grid.Smooth());
    PaintBody(painter, grid);
    PaintLens(painter, grid);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
