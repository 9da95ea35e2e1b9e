/*
 * Declares a drawing context that implements CDC on a QPainter it does not own. The painter must
 * outlive it, and the selected colours and font live here between calls.
 */
#pragma once

#include <QColor>
#include <QFont>

#include "CDC.h"

class QPainter;

// A device context that paints through a QPainter: a widget on screen or a
// printer page alike.
class CPainterDC : public CDC {
public:
    explicit CPainterDC(QPainter& painter, bool printing = false);

    CBrush* SelectObject(CBrush* brush) override;
    CFont* SelectObject(CFont* font) override;
    bool Rectangle(int left, int top, int right, int bottom) override;
    COLORREF SetBkColor(COLORREF color) override;
    COLORREF SetTextColor(COLORREF color) override;
    bool TextOut(int x, int y, const QString& text) override;
    bool DrawText(const CRect& rect, const QString& text) override;
    bool IsPrinting() const override { return m_bPrinting; }

private:
    QPainter& m_painter;
    bool m_bPrinting;
    // The selected pointers serve only to be handed back by the next SelectObject; drawing uses
    // m_brushColor and m_font.
    CBrush* m_pBrush = nullptr;
    QColor m_brushColor = Qt::white;
    CFont* m_pFont = nullptr;
    QFont m_font;
    COLORREF m_bkColor = 0xFFFFFF;
    COLORREF m_textColor = 0x000000;
};
