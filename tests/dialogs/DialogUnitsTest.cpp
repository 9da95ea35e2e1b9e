#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QFontDatabase>
#include <QFontInfo>

#include "DialogUnits.h"

namespace {

struct Conversion {
    int units;
    int pixelsX;  // with a base width of 6
    int pixelsY;  // with a base height of 13
};

// Halves round away from zero: 1.5 -> 2, 4.5 -> 5, 6.5 -> 7, -1.5 -> -2.
const Conversion kConversions[] = {
    {0, 0, 0},    {1, 2, 2},    {2, 3, 3},       {3, 5, 5},       {4, 6, 7},    {8, 12, 13},
    {14, 21, 23}, {50, 75, 81}, {235, 353, 382}, {233, 350, 379}, {-1, -2, -2},
};

TEST(DialogUnits, ConvertsWithRoundingLikeTemplatesExpect) {
    const DialogUnits units(6, 13);
    for (const Conversion& c : kConversions) {
        EXPECT_EQ(units.ToPixelsX(c.units), c.pixelsX) << "x units " << c.units;
        EXPECT_EQ(units.ToPixelsY(c.units), c.pixelsY) << "y units " << c.units;
    }
    EXPECT_EQ(units.ToPixels(61, 15, 87, 8), QRect(92, 24, 131, 13));
}

TEST(DialogUnits, TemplateFontHasALinuxFaceOfTheRightSize) {
    const QFont font = DialogUnits::TemplateFont("MS Sans Serif", 8);
    EXPECT_EQ(font.pointSize(), 8);
    if (QFontDatabase::hasFamily("Liberation Sans")) {
        EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
    }
    // An 8-point sans serif face gives units close to the usual 6 by 13.
    const DialogUnits units(font);
    EXPECT_GE(units.BaseX(), 5);
    EXPECT_LE(units.BaseX(), 7);
    EXPECT_GE(units.BaseY(), 11);
    EXPECT_LE(units.BaseY(), 15);
}

}  // namespace
