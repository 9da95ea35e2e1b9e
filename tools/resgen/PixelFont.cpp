/*
 * Draws text straight into an image from tables of character rows. Draw looks up each character's
 * table, walks its cell and a one-pixel border around it, and colours the inked pixels and, with
 * an outline, the empty ones that touch ink. Inked and SetPixel check the bounds, so Draw can step
 * outside the cell or the image. A new character needs eight rows of six characters and a case in
 * Glyph.
 */
#include "PixelFont.h"

namespace {

// Rows of each glyph, '#' for an inked pixel.
const char* const kGlyphD[] = {"#####.", "##..##", "##..##", "##..##",
                               "##..##", "##..##", "##..##", "#####."};
const char* const kGlyph0[] = {".####.", "##..##", "##..##", "##..##",
                               "##..##", "##..##", "##..##", ".####."};
const char* const kGlyph2[] = {".####.", "##..##", "....##", "...##.",
                               "..##..", ".##...", "##....", "######"};
const char* const kGlyph5[] = {"######", "##....", "##....", "#####.",
                               "....##", "....##", "##..##", ".####."};
const char* const kGlyph7[] = {"######", "....##", "...##.", "...##.",
                               "..##..", "..##..", ".##...", ".##..."};
const char* const kGlyphH[] = {"##..##", "##..##", "##..##", "######",
                               "######", "##..##", "##..##", "##..##"};
const char* const kGlyphX[] = {"##..##", "##..##", ".####.", "..##..",
                               "..##..", ".####.", "##..##", "##..##"};

// The range is tested before the table is read; a position outside the cell counts as empty.
bool Inked(const char* const* glyph, int gx, int gy) {
    return gx >= 0 && gy >= 0 && gx < PixelFont::kGlyphWidth && gy < PixelFont::kGlyphHeight &&
           glyph[gy][gx] == '#';
}

void SetPixel(QImage& image, int x, int y, QRgb colour) {
    if (image.rect().contains(x, y)) image.setPixel(x, y, colour);
}

}  // namespace

const char* const* PixelFont::Glyph(QChar c) {
    switch (c.unicode()) {
        case 'D':
            return kGlyphD;
        case '0':
            return kGlyph0;
        case '2':
            return kGlyph2;
        case '5':
            return kGlyph5;
        case '7':
            return kGlyph7;
        case 'H':
            return kGlyphH;
        case 'X':
            return kGlyphX;
        default:
            return nullptr;
    }
}

int PixelFont::TextWidth(const QString& text) {
    // Without this, the formula would give -1 for an empty text.
    if (text.isEmpty()) return 0;
    // No spacing follows the last glyph: three characters take 3 * 7 - 1 = 20 pixels.
    return static_cast<int>(text.size()) * (kGlyphWidth + kSpacing) - kSpacing;
}

void PixelFont::Draw(QImage& image, int x, int y, const QString& text, const QList<QRgb>& colours,
                     std::optional<QRgb> outline) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char* const* glyph = Glyph(text[i]);
        // An unknown character leaves a gap of its full width, as TextWidth counts it, and still
        // uses up its colour.
        if (!glyph) continue;
        const int left = x + static_cast<int>(i) * (kGlyphWidth + kSpacing);
        // Past the end of the list the last colour is used, and opaque black when the list is
        // empty.
        const QRgb colour = colours.value(i, colours.isEmpty() ? 0xFF000000u : colours.last());
        // From -1 to the height inclusive, to reach the outline's rows above and below.
        for (int gy = -1; gy <= kGlyphHeight; ++gy) {
            for (int gx = -1; gx <= kGlyphWidth; ++gx) {
                if (Inked(glyph, gx, gy)) {
                    SetPixel(image, left + gx, y + gy, colour);
                    continue;
                }
                // The border column between two glyphs is the spacing itself, so an outline does
                // not overwrite a neighbour's ink; a smaller spacing would break this.
                if (!outline) continue;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (Inked(glyph, gx + dx, gy + dy))
                            SetPixel(image, left + gx, y + gy, *outline);
                    }
                }
            }
        }
    }
}
