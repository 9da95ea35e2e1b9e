#pragma once

#include <QImage>
#include <QList>
#include <QRgb>
#include <QString>

struct ModelCommand;

// Draws the toolbar strip: 32 by 32 pictures side by side, in button order
// (open, one camera per row of the model command table in toolbar order,
// about), in the sixteen VGA colours on the light grey that the toolbar shows
// as its background.
class ToolBarPainter {
public:
    static constexpr int kImageSize = 32;

    static QImage PaintStrip();

    static QImage PaintOpen();
    static QImage PaintModel(const ModelCommand& command);
    static QImage PaintCamera(const QString& model, const QList<QRgb>& letterColours);
    static QImage PaintAbout();

private:
    static QImage BlankImage();
};
