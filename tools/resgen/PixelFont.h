#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <optional>

// A bold pixel font, 6 by 8 pixels a glyph with 2-pixel strokes, for the
// model names on the toolbar buttons: large enough to read at 32 pixels, and
// drawn pixel by pixel so that nothing blurs.
class PixelFont {
public:
    static constexpr int kGlyphWidth = 6;
    static constexpr int kGlyphHeight = 8;
    static constexpr int kSpacing = 1;

    static int TextWidth(const QString& text);

    // Draws `text` with its top-left corner at (x, y). `colours` gives each
    // character its colour (the last one for the rest). With an outline
    // colour, every pixel around the glyphs takes it, to keep them apart from
    // what lies under them.
    static void Draw(QImage& image, int x, int y, const QString& text, const QList<QRgb>& colours,
                     std::optional<QRgb> outline = std::nullopt);

private:
    static const char* const* Glyph(QChar c);
};
