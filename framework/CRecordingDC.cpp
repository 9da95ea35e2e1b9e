/*
 * Turns each selection, colour change and drawing request into an entry of one growing list,
 * stamped with the state in force. The setters change the state first and record afterwards, so
 * their own entry already carries the new value and later entries inherit it. Drawing requests
 * leave the state alone and report success.
 */
#include "CRecordingDC.h"

#include "CBrush.h"

CRecordingDC::Call& CRecordingDC::Record(Call::Kind kind) {
    // The values are positional: they must follow the order of the fields in Call.
    Call call{kind, {}, 0, {}, m_brushColor, m_bkColor, m_textColor, m_pFont};
    m_calls.push_back(call);
    // The reference is good only until the next Record, which may move the vector's contents, so
    // callers fill it in at once.
    return m_calls.back();
}

CBrush* CRecordingDC::SelectObject(CBrush* brush) {
    CBrush* previous = m_pBrush;
    m_pBrush = brush;
    // No brush and a null brush both count as white.
    m_brushColor = brush != nullptr && !brush->IsNull() ? brush->GetColor() : 0xFFFFFF;
    Record(Call::Kind::SelectBrush).color = m_brushColor;
    return previous;
}

CFont* CRecordingDC::SelectObject(CFont* font) {
    CFont* previous = m_pFont;
    m_pFont = font;
    Record(Call::Kind::SelectFont);
    return previous;
}

bool CRecordingDC::Rectangle(int left, int top, int right, int bottom) {
    Record(Call::Kind::Rectangle).rect = CRect{left, top, right, bottom};
    return true;
}

COLORREF CRecordingDC::SetBkColor(COLORREF color) {
    const COLORREF previous = m_bkColor;
    m_bkColor = color;
    Record(Call::Kind::SetBkColor).color = color;
    return previous;
}

COLORREF CRecordingDC::SetTextColor(COLORREF color) {
    const COLORREF previous = m_textColor;
    m_textColor = color;
    Record(Call::Kind::SetTextColor).color = color;
    return previous;
}

bool CRecordingDC::TextOut(int x, int y, const QString& text) {
    Call& call = Record(Call::Kind::TextOut);
    // Nothing is measured, so the rectangle has zero width and height.
    call.rect = CRect{x, y, x, y};
    call.text = text;
    return true;
}

bool CRecordingDC::DrawText(const CRect& rect, const QString& text) {
    Call& call = Record(Call::Kind::DrawText);
    call.rect = rect;
    call.text = text;
    return true;
}

std::vector<CRecordingDC::Call> CRecordingDC::CallsOf(Call::Kind kind) const {
    std::vector<Call> matching;
    for (const Call& call : m_calls) {
        if (call.kind == kind) matching.push_back(call);
    }
    return matching;
}
