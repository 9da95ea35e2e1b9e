#pragma once

#include <QFont>
#include <optional>

#include "LogFont.h"

// A font made from a LOGFONT. A positive lfHeight is honoured as the height
// of the character cell: the pixel size is chosen so that ascent + descent
// equals it.
class CFont {
public:
    CFont() = default;

    // Makes the font; false (and nothing held) when no font can be made.
    bool CreateFontIndirect(const LOGFONT* logFont);
    bool DeleteObject();

    bool IsNull() const { return !m_font.has_value(); }
    const QFont* GetQFont() const { return m_font ? &*m_font : nullptr; }
    const LOGFONT& GetLogFont() const { return m_logFont; }

    // The QFont for a LOGFONT (pixel size chosen as told above).
    static QFont FontFromLogFont(const LOGFONT& logFont);

private:
    std::optional<QFont> m_font;
    LOGFONT m_logFont;
};
