/*
 * Creates and releases the single colour a brush holds; the early returns keep the process-wide
 * count at one per held brush.
 */
#include "CBrush.h"

int CBrush::s_nLive = 0;

bool CBrush::CreateSolidBrush(COLORREF color) {
    if (m_color) return false;  // already holds a brush
    // Drops the top byte: 0xFF112233 is kept as 0x112233.
    m_color = color & 0xFFFFFF;
    ++s_nLive;
    return true;
}

bool CBrush::DeleteObject() {
    if (!m_color) return false;
    m_color.reset();
    --s_nLive;
    return true;
}
