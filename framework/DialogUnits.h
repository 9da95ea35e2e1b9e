#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// Dialog units of a font, as dialog templates use them: a horizontal unit is a
// quarter of the font's average character width, a vertical unit an eighth of
// its height. Keeping the layout in these units makes a box grow with its font.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}

    // The font a template names. "MS Sans Serif" has no face on Linux: the
    // metric-compatible Liberation Sans stands in for it (the system sans
    // serif face when that is missing).
    static QFont TemplateFont(const char* family, int pointSize);

    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }

    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QSize ToPixels(int cx, int cy) const;
    QRect ToPixels(int x, int y, int cx, int cy) const;

private:
    int m_baseX;
    int m_baseY;
};
