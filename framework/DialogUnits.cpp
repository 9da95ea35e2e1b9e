/*
 * Converts dialog units to pixels for one font. The constructor measures the font's average letter
 * width and line height; a horizontal unit is then a quarter of that width, a vertical one an
 * eighth of that height.
 */
#include "DialogUnits.h"

#include <QFontDatabase>
#include <QFontMetrics>

namespace {

// value * numerator / denominator, rounded half away from zero.
int MulDivRounded(int value, int numerator, int denominator) {
    // Widened first, so the product cannot overflow int. The denominator must be positive: 7 * 6 /
    // 4 gives (42 + 2) / 4 = 11, and -7 gives -11.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

void SubstituteTemplateFaces() {
    // Substitutions are process-wide, so the static initialiser registers this one only once.
    static const bool done = [] {
        const QString stand_in =
            QFontDatabase::hasFamily("Liberation Sans")
                ? QStringLiteral("Liberation Sans")
                : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        QFont::insertSubstitution("MS Sans Serif", stand_in);
        return true;
    }();
    (void)done;
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
    // Average width of the 52 Latin letters, and the full line height.
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics metrics(font);
    m_baseX = MulDivRounded(metrics.horizontalAdvance(letters), 1, letters.size());
    m_baseY = metrics.height();
}

QFont DialogUnits::TemplateFont(const char* family, int pointSize) {
    SubstituteTemplateFaces();
    QFont font(QString::fromUtf8(family ? family : ""));
    // Qt rejects point sizes of zero or less; the font then keeps its default size.
    if (pointSize > 0) font.setPointSize(pointSize);
    return font;
}

int DialogUnits::ToPixelsX(int units) const {
    return MulDivRounded(units, m_baseX, 4);
}

int DialogUnits::ToPixelsY(int units) const {
    return MulDivRounded(units, m_baseY, 8);
}

QSize DialogUnits::ToPixels(int cx, int cy) const {
    return {ToPixelsX(cx), ToPixelsY(cy)};
}

// Corner and size round separately: with a base width of 6, x = 1 and cx = 1 each give 2, though 2
// units together give 3.
QRect DialogUnits::ToPixels(int x, int y, int cx, int cy) const {
    return {QPoint(ToPixelsX(x), ToPixelsY(y)), ToPixels(cx, cy)};
}
