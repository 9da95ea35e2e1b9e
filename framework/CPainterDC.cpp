/*
 * Draws on a borrowed QPainter while keeping the selected brush, font and colours in the object.
 * Selecting or setting one only stores it; the drawing methods put what they need on the painter
 * just before use, as each may have changed the pen for its own purpose. TextOut paints a
 * background behind its text, DrawText does not.
 */
#include "CPainterDC.h"

#include <QFontMetrics>
#include <QPainter>

#include "CBrush.h"
#include "CFont.h"

CPainterDC::CPainterDC(QPainter& painter, bool printing)
    : m_painter(painter), m_bPrinting(printing), m_font(painter.font()) {
    // A fresh context draws with a solid black pen one pixel wide.
    m_painter.setPen(QPen(Qt::black, 1));
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

CBrush* CPainterDC::SelectObject(CBrush* brush) {
    CBrush* previous = m_pBrush;
    m_pBrush = brush;
    // The colour is copied now, so a later change to the brush shows only after it is selected
    // again. No brush or a null one fills with white.
    m_brushColor = brush != nullptr && !brush->IsNull() ? ColorFromColorRef(brush->GetColor())
                                                        : QColor(Qt::white);
    return previous;
}

CFont* CPainterDC::SelectObject(CFont* font) {
    CFont* previous = m_pFont;
    m_pFont = font;
    // Without a usable font the last one stays in m_font and goes on drawing.
    if (font != nullptr && !font->IsNull()) m_font = *font->GetQFont();
    return previous;
}

bool CPainterDC::Rectangle(int left, int top, int right, int bottom) {
    if (right - left < 1 || bottom - top < 1) return false;
    m_painter.setBrush(m_brushColor);
    // A one-pixel pen makes drawRect cover one pixel more than the size given: for (0, 0, 10, 5)
    // it gets 9 by 4 and covers columns 0 to 9 and rows 0 to 4.
    m_painter.setPen(QPen(Qt::black, 1));
    // The outline lies inside the rectangle: right and bottom are excluded.
    m_painter.drawRect(left, top, right - left - 1, bottom - top - 1);
    return true;
}

COLORREF CPainterDC::SetBkColor(COLORREF color) {
    const COLORREF previous = m_bkColor;
    m_bkColor = color & 0xFFFFFF;
    return previous;
}

COLORREF CPainterDC::SetTextColor(COLORREF color) {
    const COLORREF previous = m_textColor;
    m_textColor = color & 0xFFFFFF;
    return previous;
}

bool CPainterDC::TextOut(int x, int y, const QString& text) {
    if (text.isEmpty()) return true;
    m_painter.setFont(m_font);
    // Measured for the painter's device, since a printer's resolution differs from the screen's.
    const QFontMetrics metrics(m_font, m_painter.device());
    const QRect cell(x, y, metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent());
    m_painter.fillRect(cell, ColorFromColorRef(m_bkColor));
    m_painter.setPen(ColorFromColorRef(m_textColor));
    // drawText expects the baseline, while y is the top of the cell.
    m_painter.drawText(QPoint(x, y + metrics.ascent()), text);
    return true;
}

bool CPainterDC::DrawText(const CRect& rect, const QString& text) {
    if (text.isEmpty()) return true;
    m_painter.setFont(m_font);
    m_painter.setPen(ColorFromColorRef(m_textColor));
    const QRect box(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // Keeps the clip to this one call.
    m_painter.save();
    m_painter.setClipRect(box);
    m_painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    m_painter.restore();
    return true;
}
