#pragma once

#include <QString>
#include <cstdint>

// Description of a font to create, field for field the classic logical font.
struct LOGFONT {
    // > 0: character cell height (ascent + descent); < 0: character height
    // (the em size); 0: a default size.
    int lfHeight = 0;
    int lfWidth = 0;  // 0: the width that suits the height
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = 0;  // 0 default, 400 normal, 700 bold
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    QString lfFaceName;
};
