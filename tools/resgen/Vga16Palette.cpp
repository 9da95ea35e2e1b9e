/*
 * Reduces an image to sixteen colours by writing, for each pixel, the index of the nearest entry
 * of Colours(). The same list serves as search list and colour table, so the indices agree.
 */
#include "Vga16Palette.h"

namespace {

// Squared distance, alpha ignored; at most 3 * 255 * 255 = 195075.
int Distance(QRgb a, QRgb b) {
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

uint Nearest(const QList<QRgb>& colours, QRgb colour) {
    uint best = 0;
    for (qsizetype i = 1; i < colours.size(); ++i) {
        // Strictly less, so a tie keeps the lower index.
        if (Distance(colours[i], colour) < Distance(colours[best], colour)) best = i;
    }
    return best;
}

}  // namespace

QList<QRgb> Vga16Palette::Colours() {
    return {kBlack, kMaroon, kGreen, kOlive,  kNavy, kPurple,  kTeal, kSilver,
            kGrey,  kRed,    kLime,  kYellow, kBlue, kFuchsia, kAqua, kWhite};
}

QImage Vga16Palette::ToIndexed(const QImage& image) {
    const QList<QRgb> colours = Colours();
    QImage indexed(image.size(), QImage::Format_Indexed8);
    indexed.setColorTable(colours);
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            // On an indexed image setPixel takes a table index, not a colour.
            indexed.setPixel(x, y, Nearest(colours, source.pixel(x, y)));
        }
    }
    return indexed;
}
