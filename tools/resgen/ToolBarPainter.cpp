#include "ToolBarPainter.h"

#include <QPainter>

#include "CameraModels.h"
#include "ModelCommands.h"
#include "PixelFont.h"
#include "Vga16Palette.h"

namespace {

using P = Vga16Palette;

// A disc of whole pixels: a pixel is in when its centre lies within `radius`
// of the centre (cx, cy), given in pixel-edge coordinates.
void FillDisc(QImage& image, double cx, double cy, double radius, QRgb colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= radius * radius) image.setPixel(x, y, colour);
        }
    }
}

void FillRect(QImage& image, int left, int top, int right, int bottom, QRgb colour) {
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), QColor::fromRgb(colour));
}

}  // namespace

QImage ToolBarPainter::BlankImage() {
    QImage image(kImageSize, kImageSize, QImage::Format_ARGB32);
    image.fill(P::kSilver);
    return image;
}

QImage ToolBarPainter::PaintStrip() {
    QList<QImage> images = {PaintOpen()};
    for (const ModelCommand* command : ModelCommandsInToolBarOrder()) {
        images.append(PaintModel(*command));
    }
    images.append(PaintAbout());
    QImage strip(kImageSize * int(images.size()), kImageSize, QImage::Format_ARGB32);
    QPainter painter(&strip);
    for (int i = 0; i < images.size(); ++i) painter.drawImage(i * kImageSize, 0, images[i]);
    return strip;
}

// A round emblem: a grey rim with a light edge, a teal face and a light
// sweep across it.
QImage ToolBarPainter::PaintOpen() {
    QImage image = BlankImage();
    FillDisc(image, 16, 16, 14.5, P::kBlack);
    FillDisc(image, 16, 16, 13.5, P::kGrey);
    FillDisc(image, 15.5, 15.5, 12.5, P::kWhite);
    FillDisc(image, 16.5, 16.5, 12.5, P::kGrey);
    FillDisc(image, 16, 16, 10.5, P::kBlack);
    FillDisc(image, 16, 16, 9.5, P::kTeal);
    FillDisc(image, 13.5, 13.5, 5.5, P::kAqua);
    FillDisc(image, 15, 15, 5.5, P::kTeal);
    FillDisc(image, 16, 16, 3, P::kGrey);
    FillDisc(image, 15.5, 15.5, 1.5, P::kWhite);
    return image;
}

// The camera of a model's button: its short name in the row's letter colours.
QImage ToolBarPainter::PaintModel(const ModelCommand& command) {
    const CameraModel* model = CameraModelByCode(command.modelCode);
    const std::string_view name = model != nullptr ? model->shortName : command.menuText;
    QList<QRgb> colours;
    for (const std::uint32_t colour : command.buttonLetterColours) {
        if (colour != 0) colours.append(colour);
    }
    return PaintCamera(QString::fromLatin1(name.data(), qsizetype(name.size())), colours);
}

// A reflex seen from the front: body, prism hump, shutter release and lens
// mount, with the model's name across the body.
QImage ToolBarPainter::PaintCamera(const QString& model, const QList<QRgb>& letterColours) {
    QImage image = BlankImage();
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(P::kBlack));
        // Prism hump.
        painter.drawPolygon(QPolygon({QPoint(10, 8), QPoint(12, 2), QPoint(19, 2), QPoint(21, 8)}));
    }
    FillRect(image, 13, 3, 18, 3, P::kGrey);   // light on the hump's top
    FillRect(image, 4, 6, 7, 7, P::kGrey);     // shutter release
    FillRect(image, 1, 8, 30, 30, P::kBlack);  // body
    FillRect(image, 2, 9, 29, 9, P::kGrey);    // light along the top edge
    for (int x : {1, 30}) {                    // rounded corners
        for (int y : {8, 30}) FillRect(image, x, y, x, y, P::kSilver);
    }
    // Lens below the name: mount ring, dark barrel, blue glass with a glint.
    FillDisc(image, 16, 25.5, 5, P::kGrey);
    FillDisc(image, 16, 25.5, 3.9, P::kBlack);
    FillDisc(image, 16, 25.5, 2.6, P::kNavy);
    FillRect(image, 14, 23, 14, 23, P::kWhite);

    const int width = PixelFont::TextWidth(model);
    PixelFont::Draw(image, (kImageSize - width) / 2, 11, model, letterColours, P::kBlack);
    return image;
}

// A question mark in a blue disc.
QImage ToolBarPainter::PaintAbout() {
    QImage image = BlankImage();
    FillDisc(image, 16, 16, 14.5, P::kNavy);
    FillDisc(image, 16, 16, 13.5, P::kBlue);
    FillDisc(image, 14, 14, 10, P::kBlue);

    static const char* const kMark[] = {
        "..######..", ".########.", "###....###", "###....###", ".......###", "......###.",
        ".....###..", "....###...", "....###...", "..........", "....###...", "....###...",
    };
    constexpr int rows = sizeof(kMark) / sizeof(kMark[0]);
    const int left = 11, top = 10;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; kMark[y][x] != '\0'; ++x) {
            if (kMark[y][x] == '#') image.setPixel(left + x, top + y, P::kWhite);
        }
    }
    return image;
}
