/*
 * Tests ReadD50Report: the count is the four big-endian bytes that stand 484 bytes after the start
 * of the first "Nikon", matched with its exact case. Without that marker the reading still carries
 * the label and the serial text, but its outcome is CountNotFound.
 */
#include <gtest/gtest.h>

#include <string>

#include "D50Reader.h"
#include "PhotoBytes.h"

namespace {

ShotReading Report(std::string hex, std::string decimal) {
    return ShotReading{ReadingOutcome::Report, ShotReport{"Nikon D50 : ", "non spécifié",
                                                          std::move(hex), std::move(decimal)}};
}

TEST(D50ReaderTest, CounterStands484BytesAfterTheFirstNikon) {
    struct Case {
        const char* name;
        PhotoBytes buffer;
        const char* hex;
        const char* decimal;
    };
    // 0x9c40 is 156 * 256 + 64 = 40000; a signed byte would make 0x9c count as -100. "NIKON" at
    // 100 and "Nixon" at 300 have their own non-zero bytes 484 further on, at 584 and 784, so
    // taking either for the marker would change the count.
    const Case cases[] = {
        {"at 0", PhotoBytes().Put(0, "Nikon").Put(484, {0x00, 0x00, 0x30, 0x39}), "00003039",
         "12345"},
        {"high bytes unsigned", PhotoBytes().Put(10, "Nikon").Put(494, {0x00, 0x00, 0x9c, 0x40}),
         "00009c40", "40000"},
        {"first of 200 and 900",
         PhotoBytes()
             .Put(200, "Nikon")
             .Put(684, {0x00, 0x00, 0x00, 0x02})
             .Put(900, "Nikon")
             .Put(1384, {0x00, 0x00, 0x00, 0x09}),
         "00000002", "2"},
        {"capitals and lookalikes skipped",
         PhotoBytes()
             .Put(100, "NIKON")
             .Put(584, {0x11})
             .Put(300, "Nixon")
             .Put(784, {0x22})
             .Put(400, "Nikom")
             .Put(500, "Nikon")
             .Put(984, {0x00, 0x00, 0x00, 0x05}),
         "00000005", "5"},
        {"last loaded bytes", PhotoBytes().Put(3000, {0xff}).Put(3995, "Nikon"), "00000000", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadD50Report(c.buffer), Report(c.hex, c.decimal)) << c.name;
    }
}

TEST(D50ReaderTest, MissingMarkerKeepsLabelAndSerialButNoCount) {
    const ShotReading expected{ReadingOutcome::CountNotFound,
                               ShotReport{"Nikon D50 : ", "non spécifié", "absent", "non trouvé"}};
    EXPECT_EQ(ReadD50Report(PhotoBytes()), expected);
    // "Niko" fills 3996 to 3999 and its last letter is absent: a partial marker is no match.
    EXPECT_EQ(ReadD50Report(PhotoBytes().Put(100, "NIKON").Put(3996, "Niko")), expected);
}

TEST(D50ReaderTest, MarkerAtTheBufferEndReadsNothingBeyondIt) {
    // Only a buffer filled by hand can hold bytes past 4000; the reader still stays inside.
    PhotoBytes buffer;
    // The count would start at 4995 + 484 = 5479. The marker is still found, so a count of zero is
    // expected, not CountNotFound.
    buffer.Put(4995, "Nikon");
    EXPECT_EQ(ReadD50Report(buffer), Report("00000000", "0"));
}

}  // namespace
