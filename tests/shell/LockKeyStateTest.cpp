/*
 * Checks how a keyboard indicator mask becomes three lock states, and that the status bar shows no
 * lock indicator when the state cannot be read at all.
 */
#include <gtest/gtest.h>

#include "AfxIds.h"
#include "CMainFrame.h"
#include "InProcessProgram.h"
#include "LockKeyState.h"

TEST(LockKeys, IndicatorBitsMapToCapsNumAndScrollLock) {
    struct Case {
        unsigned bits;
        LockKeyState state;
    };
    // The bits combine, so 0x7 = 1 + 2 + 4 sets all three; 0xF8 has only higher bits, which must
    // be ignored.
    const Case cases[] = {
        {0x0, {false, false, false}}, {0x1, {true, false, false}}, {0x2, {false, true, false}},
        {0x4, {false, false, true}},  {0x7, {true, true, true}},   {0xF8, {false, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LockKeyState::FromIndicatorBits(c.bits), c.state) << c.bits;
}

TEST(LockKeys, IndicatorsStayBlankWhereTheStateCannotBeRead) {
    InProcessProgram run;
    ASSERT_TRUE(run.Start());
    EXPECT_FALSE(LockKeyState::Read().has_value());  // offscreen: no X display
    run.Frame()->UpdateLockIndicators();
    for (int id : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}) {
        EXPECT_FALSE(run.Frame()->StatusBar().IsIndicatorShown(id)) << id;
    }
}
