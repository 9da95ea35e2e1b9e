#include "CFont.h"

#include <QFontMetrics>
#include <QRawFont>
#include <algorithm>
#include <cstdlib>

namespace {

int CellHeight(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

// Rounded as QFontMetrics rounds them.
int CellHeight(const QRawFont& face) {
    return qRound(face.ascent()) + qRound(face.descent());
}

// Character cells run about 1.14 times the pixel size (the Liberation faces,
// the window's): the face is first resolved at the size most likely to be the
// answer, so that drawing with the font finds that size already loaded.
int LikelyPixelSize(int cellHeight) {
    return std::max(1, cellHeight * 100 / 114);
}

// The largest pixel size whose character cell is no taller than `cellHeight`.
// The face is resolved through fontconfig once; the sizes tried are measured
// on copies of it at each size, which skip the fontconfig match that every
// new size of a QFont goes through.
int PixelSizeForCellHeight(QFont font, int cellHeight) {
    font.setPixelSize(LikelyPixelSize(cellHeight));
    QRawFont face = QRawFont::fromFont(font);
    const auto cellAt = [&](int size) {
        if (!face.isValid()) {
            font.setPixelSize(size);
            return CellHeight(font);
        }
        face.setPixelSize(size);
        return CellHeight(face);
    };
    int size = cellHeight;
    for (; size > 1; --size) {
        if (cellAt(size) <= cellHeight) break;
    }
    return size;
}

}  // namespace

QFont CFont::FontFromLogFont(const LOGFONT& logFont) {
    QFont font(logFont.lfFaceName);
    if (logFont.lfWeight > 0) {
        font.setWeight(static_cast<QFont::Weight>(std::clamp(logFont.lfWeight, 1, 1000)));
    }
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    if (logFont.lfHeight > 0) {
        font.setPixelSize(PixelSizeForCellHeight(font, logFont.lfHeight));
    } else if (logFont.lfHeight < 0) {
        font.setPixelSize(std::abs(logFont.lfHeight));
    }
    return font;
}

bool CFont::CreateFontIndirect(const LOGFONT* logFont) {
    if (logFont == nullptr || m_font) return false;
    m_logFont = *logFont;
    m_font = FontFromLogFont(*logFont);
    return true;
}

bool CFont::DeleteObject() {
    if (!m_font) return false;
    m_font.reset();
    return true;
}
