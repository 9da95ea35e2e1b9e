#pragma once

#include <QString>
#include <vector>

#include "CDC.h"
#include "CRect.h"

class CFont;

// A device context that draws nothing and records every call, with the state
// in force at that moment, so tests can check what a view draws and in what
// order.
class CRecordingDC : public CDC {
public:
    struct Call {
        enum class Kind {
            SelectBrush,
            SelectFont,
            Rectangle,
            SetBkColor,
            SetTextColor,
            TextOut,
            DrawText
        };
        Kind kind;
        CRect rect;                      // Rectangle, DrawText: its edges; TextOut: left/top = x/y
        COLORREF color = 0;              // SelectBrush, SetBkColor, SetTextColor: the colour
        QString text;                    // TextOut, DrawText
        COLORREF brushColor = 0xFFFFFF;  // state when the call was made
        COLORREF bkColor = 0xFFFFFF;
        COLORREF textColor = 0;
        const CFont* font = nullptr;  // selected font (null: the default one)
    };

    explicit CRecordingDC(bool printing = false) : m_bPrinting(printing) {}

    CBrush* SelectObject(CBrush* brush) override;
    CFont* SelectObject(CFont* font) override;
    bool Rectangle(int left, int top, int right, int bottom) override;
    COLORREF SetBkColor(COLORREF color) override;
    COLORREF SetTextColor(COLORREF color) override;
    bool TextOut(int x, int y, const QString& text) override;
    bool DrawText(const CRect& rect, const QString& text) override;
    bool IsPrinting() const override { return m_bPrinting; }

    const std::vector<Call>& Calls() const { return m_calls; }
    std::vector<Call> CallsOf(Call::Kind kind) const;

private:
    Call& Record(Call::Kind kind);

    bool m_bPrinting;
    std::vector<Call> m_calls;
    CBrush* m_pBrush = nullptr;
    COLORREF m_brushColor = 0xFFFFFF;
    CFont* m_pFont = nullptr;
    COLORREF m_bkColor = 0xFFFFFF;
    COLORREF m_textColor = 0;
};
