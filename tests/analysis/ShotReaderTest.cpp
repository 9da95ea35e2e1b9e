/*
 * Checks that ReadShot picks the reader that belongs to a camera code, and gives nothing for a
 * code without one. Each result is compared with a direct call of the expected reader on the same
 * bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "CameraModels.h"

#include "D2Reader.h"
#include "D50Reader.h"
#include "D70Reader.h"
#include "PhotoBytes.h"
#include "ShotReader.h"

namespace {

TEST(ShotReaderTest, EachModelCodeRunsItsReader) {
    // One buffer that every reader reads differently.
    PhotoBytes buffer;
    // The counts 1, 2 and 3 sit at positions 12, 504 and 124, where the D2, D50 and D70 readers
    // look, so a wrong choice of reader shows as a wrong number below.
    buffer.Put(5, {0xa7}).Put(12, {0, 0, 0, 1}).Put(20, "Nikon").Put(504, {0, 0, 0, 2});
    buffer.Put(1000, "NO=12345678").Put(124, {0, 0, 0, 3});

    EXPECT_EQ(ReadShot(buffer, kCameraD70), ReadD70Report(buffer));
    EXPECT_EQ(ReadShot(buffer, kCameraD50), ReadD50Report(buffer));
    for (const std::int32_t code : {kCameraD2H, kCameraD2X, kCameraD200}) {
        EXPECT_EQ(ReadShot(buffer, code), ReadD2Report(buffer, code));
    }
    EXPECT_EQ(ReadShot(buffer, kCameraD70)->report.countDecimalText, "3");
    EXPECT_EQ(ReadShot(buffer, kCameraD50)->report.countDecimalText, "2");
    EXPECT_EQ(ReadShot(buffer, kCameraD200)->report.countDecimalText, "1");
}

// The first code after the table's: no model has it yet.
std::int32_t FirstFreeCode() {
    // Computed from the table, so that adding a camera does not turn this into a valid code.
    std::int32_t code = 0;
    for (const CameraModel& model : CameraModels()) code = std::max(code, model.code);
    return code + 1;
}

TEST(ShotReaderTest, CodesWithoutReaderGiveNothing) {
    for (const std::int32_t code : {std::int32_t{kNoCameraModel}, FirstFreeCode(), -1, 1000}) {
        EXPECT_EQ(ReadShot(PhotoBytes(), code), std::nullopt) << code;
    }
}

}  // namespace
