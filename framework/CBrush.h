#pragma once

#include <optional>

#include "ColorRef.h"

// A solid brush; empty until created, released by DeleteObject or destruction.
class CBrush {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }

    bool CreateSolidBrush(COLORREF color);
    bool DeleteObject();
    bool IsNull() const { return !m_color.has_value(); }
    COLORREF GetColor() const { return m_color.value_or(0); }

    // Number of brushes created and not yet released, in the whole process.
    static int LiveCount() { return s_nLive; }

    ~CBrush() { DeleteObject(); }
    CBrush(const CBrush&) = delete;
    CBrush& operator=(const CBrush&) = delete;

private:
    std::optional<COLORREF> m_color;
    static int s_nLive;
};
