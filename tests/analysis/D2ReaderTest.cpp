/*
 * Tests ReadD2Report on buffers filled by hand: the count is the four big-endian bytes that start
 * 7 bytes after the first 0xA7 found at offsets 0 to 2000. The camera code changes only the label.
 * Put writes bytes at an offset and can be chained, so one expression describes one photo.
 */
#include <gtest/gtest.h>

#include <string>

#include "D2Reader.h"
#include "PhotoBytes.h"
#include "SharedState.h"

namespace {

ShotReading D2HReport(std::string hex, std::string decimal) {
    return ShotReading{ReadingOutcome::Report, ShotReport{"Nikon D2H : ", "non spécifié",
                                                          std::move(hex), std::move(decimal)}};
}

TEST(D2ReaderTest, CounterIsTheValueOfTheFirstA7Entry) {
    struct Case {
        const char* name;
        PhotoBytes buffer;
        const char* hex;
        const char* decimal;
    };
    // The 7 bytes match a big-endian TIFF entry: the tag's low byte A7, a type of 2 bytes and a
    // count of 4 come before the value. The entry put at 499 has its A7 at 500 and its value 9 at
    // 507 to 510, but the A7 at 100 comes first, so 3 is expected.
    const Case cases[] = {
        {"at 0", PhotoBytes().Put(0, {0xa7}).Put(7, {0x00, 0x00, 0x30, 0x39}), "00003039", "12345"},
        {"at 2000", PhotoBytes().Put(2000, {0xa7}).Put(2007, {0x00, 0x00, 0x10, 0x05}), "00001005",
         "4101"},
        {"first of 100 and 500",
         PhotoBytes()
             .Put(100, {0xa7})
             .Put(107, {0x00, 0x00, 0x00, 0x03})
             .Put(499, {0x00, 0xa7, 0x00, 0x04, 0, 0, 0, 1, 0x00, 0x00, 0x00, 0x09}),
         "00000003", "3"},
        {"neighbours of A7 skipped",
         PhotoBytes()
             .Put(10, {0x7a, 0x9a, 0xa8, 0xa6, 0xb7, 0x27, 0xaa})
             .Put(300, {0xa7})
             .Put(307, {0x00, 0x01, 0x86, 0xa0}),
         "000186a0", "100000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadD2Report(c.buffer, kCameraD2H), D2HReport(c.hex, c.decimal)) << c.name;
    }
}

TEST(D2ReaderTest, NoA7InTheFirst2001BytesMeansNoCount) {
    const ShotReading expected{ReadingOutcome::CountNotFound,
                               ShotReport{"Nikon D2X : ", "non spécifié", "absent", "non trouvé"}};
    EXPECT_EQ(ReadD2Report(PhotoBytes(), kCameraD2X), expected);
    // One byte past the last offset searched, against 2000 accepted above. A longer search would
    // report 01020304.
    EXPECT_EQ(ReadD2Report(PhotoBytes().Put(2001, {0xa7}).Put(2008, {1, 2, 3, 4}), kCameraD2X),
              expected);
}

TEST(D2ReaderTest, TheThreeModelsDifferOnlyInTheirLabel) {
    const PhotoBytes buffer = PhotoBytes().Put(50, {0xa7}).Put(57, {0x00, 0x00, 0x2a, 0x10});
    const struct {
        std::int32_t code;
        const char* label;
    } models[] = {
        {kCameraD2H, "Nikon D2H : "}, {kCameraD2X, "Nikon D2X : "}, {kCameraD200, "Nikon D200 : "}};
    for (const auto& model : models) {
        ShotReading expected = D2HReport("00002a10", "10768");
        expected.report.modelLabel = model.label;
        EXPECT_EQ(ReadD2Report(buffer, model.code), expected);
    }
}

}  // namespace
