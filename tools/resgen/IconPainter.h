#pragma once

#include <QImage>

// Draws the program's icon, a reflex camera seen from the front, at any size.
// Small sizes are drawn without antialiasing on whole pixels so that they
// stay crisp; large ones are smooth and shaded.
class IconPainter {
public:
    static QImage Paint(int size);
};
