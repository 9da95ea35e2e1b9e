#pragma once

#include <QImage>
#include <QList>
#include <QRgb>
#include <QString>

// Draws the toolbar strip: seven 32 by 32 pictures side by side, in button
// order (open, D2X, D2H(s), D70, D50, D200, about), in the sixteen VGA colours
// on the light grey that the toolbar shows as its background.
class ToolBarPainter {
public:
    static constexpr int kImageSize = 32;
    static constexpr int kImageCount = 7;

    static QImage PaintStrip();

    static QImage PaintOpen();
    static QImage PaintCamera(const QString& model, const QList<QRgb>& letterColours);
    static QImage PaintAbout();

private:
    static QImage BlankImage();
};
