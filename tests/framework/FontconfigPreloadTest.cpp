// fontconfig loaded, and Qt's font database filled, on a thread of their own
// at start-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>

#include "FontconfigPreload.h"

namespace {

// Asked to fill the database or not, finished by hand or by its end, the
// thread ends with the object (a thread left running would end the
// program), and fonts are there to measure text with afterwards.
TEST(FontconfigPreload, ThreadEndsWithItWhateverItWasAsked) {
    struct Case {
        bool fill;
        bool finish;
    };
    for (const Case c :
         {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "fill " << c.fill << ", finish " << c.finish);
        {
            FontconfigPreload preload;
            if (c.fill) preload.FillFontDatabase();
            if (c.finish) preload.Finish();
        }
        EXPECT_FALSE(QFontDatabase::families().isEmpty());
        EXPECT_GT(QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Prêt")), 0);
    }
}

}  // namespace
