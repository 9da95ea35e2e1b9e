#pragma once

// A rectangle by its edges; right and bottom lie just outside it, so a
// client rectangle is (0, 0, width, height).
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const CRect&) const = default;
};
