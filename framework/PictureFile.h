#pragma once

#include <QImage>
#include <QString>

// Pictures read by file name, their format named by the file's suffix: a
// reader left to find the format itself first loads every image plugin
// installed to ask each one, even for a format Qt reads on its own (PNG).
class PictureFile {
public:
    // The picture, or a null image when the file cannot be read as the
    // format its suffix names.
    static QImage Read(const QString& path);
};
