#include "CFont.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>

namespace {

int CellHeight(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

// The largest pixel size whose character cell is no taller than `cellHeight`.
int PixelSizeForCellHeight(QFont font, int cellHeight) {
    int size = cellHeight;
    for (; size > 1; --size) {
        font.setPixelSize(size);
        if (CellHeight(font) <= cellHeight) break;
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
