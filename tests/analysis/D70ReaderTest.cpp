/*
 * Tests ReadD70Report, which checks the model near the start of the buffer, then looks for "NO="
 * and reads the serial after it and the big-endian count before it. A reading is a full report, a
 * report with a serial but no count, or a refusal with an empty report. Several tests start from
 * D70Photo and overwrite parts of it, so the order of the Put calls matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "D70Reader.h"
#include "PhotoBytes.h"

namespace {

using namespace std::string_view_literals;

// Beyond offset 1000, where the model check ends, and far enough in for the counter to fit 876
// bytes earlier, at 1124.
constexpr std::size_t kMarker = 2000;

// A D70 photo as the reader expects it: "D70" in the model window, the serial
// after "NO=" and the counter 876 bytes before the marker.
PhotoBytes D70Photo() {
    PhotoBytes buffer;
    buffer.Put(224, "NIKON D70");
    // The serial is read from marker + 4, so the space at marker + 3 is not part of it.
    buffer.Put(kMarker, "NO= 20025585  ");
    buffer.Put(kMarker - 876, {0x00, 0x00, 0x30, 0x39});
    return buffer;
}

ShotReading Report(std::string serial, std::string hex, std::string decimal) {
    return ShotReading{ReadingOutcome::Report, ShotReport{"Nikon D70 : ", std::move(serial),
                                                          std::move(hex), std::move(decimal)}};
}

ShotReading CountNotFound(std::string serial) {
    return ShotReading{ReadingOutcome::CountNotFound,
                       ShotReport{"Nikon D70 : ", std::move(serial), "absent", "non trouvé"}};
}

const ShotReading kNoMatch{ReadingOutcome::NoMatch, ShotReport{}};

TEST(D70ReaderTest, ReadsSerialAndCountOfAD70Photo) {
    EXPECT_EQ(ReadD70Report(D70Photo()), Report("20025585", "00003039", "12345"));
}

TEST(D70ReaderTest, ModelCheckRefusesEveryDThatDoesNotBeginD70) {
    struct Case {
        const char* name;
        std::size_t position;
        std::string_view text;
        bool matches;
    };
    // Each buffer also holds good D70 texts at 230 and 300, so a single wrong D, before or after
    // them, is enough to refuse. The last D checked is at 1000, where "D70" passes although its
    // digits lie at 1001 and 1002.
    const Case cases[] = {
        {"D50 first", 100, "D50", false},     {"D2X first", 100, "D2X", false},
        {"D200 first", 100, "D200", false},   {"other D after D70", 600, "Dx", false},
        {"D7 then not 0", 600, "D71", false}, {"D at 1000", 1000, "D-", false},
        {"D70 at 1000", 1000, "D70", true},   {"D at 1001", 1001, "D-", true},
        {"lowercase d", 600, "d50", true},
    };
    for (const Case& c : cases) {
        PhotoBytes buffer = D70Photo();
        buffer.Put(300, "D70").Put(c.position, c.text);
        EXPECT_EQ(ReadD70Report(buffer).outcome == ReadingOutcome::NoMatch, !c.matches) << c.name;
    }
}

// Without a D nothing contradicts the model, so even a blank buffer gives CountNotFound, not
// NoMatch.
TEST(D70ReaderTest, WindowWithoutAnyDLeavesTheDecisionToTheMarkerSearch) {
    PhotoBytes buffer;
    buffer.Put(kMarker, "NO= 1").Put(kMarker - 876, {0x00, 0x00, 0x10, 0x05});
    EXPECT_EQ(ReadD70Report(buffer), Report("1", "00001005", "4101"));
    EXPECT_EQ(ReadD70Report(PhotoBytes{}), CountNotFound(""));
}

TEST(D70ReaderTest, MarkerNeedsAllThreeCharacters) {
    PhotoBytes buffer = D70Photo();
    // Each decoy spoils one character of the marker and stands before the real one, so a looser
    // match would return its repeated digits.
    buffer.Put(1100, "NX= 99999999").Put(1200, "NO 88888888").Put(1300, "nO= 77777777");
    buffer.Put(1400, "N0= 66666666").Put(1500, "XO= 55555555");
    EXPECT_EQ(ReadD70Report(buffer), Report("20025585", "00003039", "12345"));
}

TEST(D70ReaderTest, SerialDropsZeroBytesAndKeepsEveryOtherByteAsItsCharacter) {
    struct Case {
        std::string_view serialBytes;  // the 8 bytes at marker + 4
        const char* serial;
    };
    // An octal escape takes up to three digits, so "\0002" is a zero byte, then '2'. Bytes from
    // 0x80 up read as Windows-1252: 0x80 gives €, and 0x81, which has no character there, keeps
    // its code.
    const Case cases[] = {
        {"123\0\0\0\0\0"sv, "123"},  {"1\0002\0\0003\0\0"sv, "123"},
        {"\0\0\0\0\0\0\0\0"sv, ""},  {"\x80\xe9\x99\x81\x01 AB"sv, "€é™\u0081\u0001 AB"},
        {"123456789"sv, "12345678"},  // only eight bytes belong to the serial
    };
    for (const Case& c : cases) {
        PhotoBytes buffer = D70Photo();
        // The 'Z' would show up in the serial if marker + 3 were read; the zeros clear the digits
        // D70Photo wrote.
        buffer.Put(kMarker + 3, "Z").Put(kMarker + 4, "\0\0\0\0\0\0\0\0\0\0"sv);
        buffer.Put(kMarker + 4, c.serialBytes);
        EXPECT_EQ(ReadD70Report(buffer).report.serialText, c.serial);
    }
}

TEST(D70ReaderTest, CounterStands876BytesBeforeTheMarker) {
    PhotoBytes atLimit;
    // 876 is the earliest marker whose counter fits, at offset 0. The '1' at marker + 3 is
    // skipped, hence "2345678".
    atLimit.Put(0, {0x00, 0x00, 0x2a, 0x10}).Put(876, "NO=12345678");
    EXPECT_EQ(ReadD70Report(atLimit), Report("2345678", "00002a10", "10768"));

    PhotoBytes highBytes = D70Photo();
    // The decimal text is signed, so four 0xff bytes give -1; the 0x01 just after them must not be
    // read.
    highBytes.Put(kMarker - 876, {0xff, 0xff, 0xff, 0xff}).Put(kMarker - 872, {0x01});
    EXPECT_EQ(ReadD70Report(highBytes).report.countDecimalText, "-1");
}

TEST(D70ReaderTest, MarkerTooEarlyForTheCounterKeepsItsSerialButNoCount) {
    PhotoBytes buffer;
    // 875 - 876 is -1, before the buffer. The first marker decides alone: the one at 2000, which
    // has room for a counter, is not tried.
    buffer.Put(0, {0x00, 0x00, 0x2a, 0x10}).Put(875, "NO= 4242").Put(kMarker, "NO= 20025585");
    EXPECT_EQ(ReadD70Report(buffer), CountNotFound("4242"));
}

TEST(D70ReaderTest, MarkerAtTheVeryEndOfTheBufferReadsNothingBeyondIt) {
    PhotoBytes buffer;
    // The text fills 4995 to 4999: '1' is skipped and only '2' is left for the serial, which ends
    // short of its eight bytes.
    buffer.Put(4995, "NO=12").Put(4995 - 876, {0x00, 0x00, 0x00, 0x07});
    EXPECT_EQ(ReadD70Report(buffer), Report("2", "00000007", "7"));
}

TEST(D70ReaderTest, RefusalCarriesNoReport) {
    PhotoBytes buffer = D70Photo();
    // The serial and the count are still in place, yet a refusal must not return them.
    buffer.Put(10, "D50");
    EXPECT_EQ(ReadD70Report(buffer), kNoMatch);
}

}  // namespace
