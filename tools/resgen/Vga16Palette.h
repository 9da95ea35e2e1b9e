#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

// The sixteen colours of the classic VGA palette, the only colours of the
// toolbar strip.
class Vga16Palette {
public:
    static constexpr QRgb kBlack = 0xFF000000;
    static constexpr QRgb kMaroon = 0xFF800000;
    static constexpr QRgb kGreen = 0xFF008000;
    static constexpr QRgb kOlive = 0xFF808000;
    static constexpr QRgb kNavy = 0xFF000080;
    static constexpr QRgb kPurple = 0xFF800080;
    static constexpr QRgb kTeal = 0xFF008080;
    static constexpr QRgb kSilver = 0xFFC0C0C0;  // the toolbar background
    static constexpr QRgb kGrey = 0xFF808080;
    static constexpr QRgb kRed = 0xFFFF0000;
    static constexpr QRgb kLime = 0xFF00FF00;
    static constexpr QRgb kYellow = 0xFFFFFF00;
    static constexpr QRgb kBlue = 0xFF0000FF;
    static constexpr QRgb kFuchsia = 0xFFFF00FF;
    static constexpr QRgb kAqua = 0xFF00FFFF;
    static constexpr QRgb kWhite = 0xFFFFFFFF;

    static QList<QRgb> Colours();

    // The image in 8-bit indexed form over the sixteen colours, each pixel
    // taking the nearest of them (drawing with these colours and without
    // antialiasing makes every pixel exact).
    static QImage ToIndexed(const QImage& image);
};
