#pragma once

#include <QString>

#include "CRect.h"
#include "ColorRef.h"

class CBrush;
class CFont;

// A device context: what a view draws with. Coordinates are device pixels,
// origin at the top-left of the view's client area (or of the printable page).
// Fresh state: white brush, 1-pixel black pen, default font, white text
// background drawn opaque, black text.
class CDC {
public:
    virtual ~CDC() = default;

    // Selects a brush or font for the following operations; returns the one
    // selected before (null for the initial one). The context keeps a copy of
    // what it needs, so the object may be released while selected.
    virtual CBrush* SelectObject(CBrush* brush) = 0;
    virtual CFont* SelectObject(CFont* font) = 0;

    // Fills the rectangle with the selected brush and outlines it with the
    // pen; right and bottom lie just outside it, so (0, 0, w, h) blackens all
    // four edge pixels of a w x h area.
    virtual bool Rectangle(int left, int top, int right, int bottom) = 0;

    virtual COLORREF SetBkColor(COLORREF color) = 0;
    virtual COLORREF SetTextColor(COLORREF color) = 0;

    // Draws `text` with (x, y) the top-left corner of its character cell, on an
    // opaque cell of the background colour. An empty text draws nothing.
    virtual bool TextOut(int x, int y, const QString& text) = 0;

    // Draws `text` inside `rect`, left-aligned from its top, breaking lines at
    // blanks (and at each newline) to fit its width; what falls below the
    // rectangle is cut. Transparent: only the glyphs are drawn.
    virtual bool DrawText(const CRect& rect, const QString& text) = 0;

    virtual bool IsPrinting() const { return false; }
};
