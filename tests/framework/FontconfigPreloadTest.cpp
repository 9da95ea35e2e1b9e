// fontconfig loaded on a thread of its own at start-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "FontconfigPreload.h"

namespace {

// However often it is waited for, none of them included, the thread ends
// with the object (a thread left running would end the program), and text is
// measured afterwards as before.
TEST(FontconfigPreload, ThreadEndsWithItWaitedForOrNot) {
    for (const int waits : {0, 1, 2}) {
        SCOPED_TRACE(waits);
        {
            FontconfigPreload preload;
            for (int i = 0; i < waits; ++i) preload.Wait();
        }
        EXPECT_GT(QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Prêt")), 0);
    }
}

}  // namespace
