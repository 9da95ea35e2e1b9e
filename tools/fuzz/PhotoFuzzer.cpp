// Fuzz target: any file content through the photo load, every reader, the
// photo's report (the road every program takes, with the EXIF parse of every
// container: JPEG, TIFF-based raws, CR3, RAF, HEIF) and the hex text rules.
// Each run checks the load's invariants, compares every reading with a
// literal reference reading, and checks the report texts.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "CameraModels.h"
#include "ExifParser.h"
#include "FuzzCheck.h"
#include "HexText.h"
#include "MemoryPhotoSource.h"
#include "PhotoFileReport.h"
#include "PhotoLoader.h"
#include "ReferenceReadings.h"
#include "SharedState.h"
#include "ShotReader.h"

namespace {

// Eight digits are four bytes at two digits each, leading zeros kept; an upper-case digit fails.
bool IsLowerHexText(const std::string& text) {
    return text.size() == 8 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// A whole previous photo, so that any byte it leaves behind shows.
void LoadPreviousPhoto() {
    // Built once and reused by each run. The fill must not be zero, or bytes left behind a short
    // photo would pass for the zero padding that CheckLoad expects.
    static const std::array<std::uint8_t, kPhotoReadSize> previous = [] {
        std::array<std::uint8_t, kPhotoReadSize> bytes;
        bytes.fill(0xEE);
        return bytes;
    }();
    MemoryPhotoSource source(previous, false);
    FUZZ_CHECK(LoadPhoto(source).ok);
}

void CheckLoad(std::span<const std::uint8_t> photo) {
    LoadPreviousPhoto();
    MemoryPhotoSource source(photo, false);
    const PhotoLoadResult result = LoadPhoto(source);
    FUZZ_CHECK(result.ok && result.error == 0);
    // One read request must be enough for any size, an empty photo or one longer than the buffer
    // included.
    FUZZ_CHECK(source.ReadRequests() == 1);
    FUZZ_CHECK(g_bPhotoLoaded == 1);
    // A longer photo is cut at kPhotoReadSize and a shorter one is padded: 10 bytes of input fill
    // positions 0 to 9 and all the rest must be zero.
    const std::size_t loaded = std::min(photo.size(), kPhotoReadSize);
    FUZZ_CHECK(std::equal(photo.begin(), photo.begin() + loaded, g_photoBuffer.begin()));
    FUZZ_CHECK(std::all_of(g_photoBuffer.begin() + loaded, g_photoBuffer.end(),
                           [](std::uint8_t b) { return b == 0; }));

    // A failing read leaves the loaded photo exactly as it was.
    const PhotoBuffer before = g_photoBuffer;
    // The second argument makes the read fail; the source's EIO must come through unchanged. The
    // flag stays 1 because the earlier photo is still there.
    MemoryPhotoSource failing(photo, true);
    const PhotoLoadResult failed = LoadPhoto(failing);
    FUZZ_CHECK(!failed.ok && failed.error == EIO);
    FUZZ_CHECK(g_photoBuffer == before && g_bPhotoLoaded == 1);
}

void CheckReport(const ShotReading& reading) {
    const ShotReport& report = reading.report;
    if (reading.outcome == ReadingOutcome::Report) {
        FUZZ_CHECK(IsLowerHexText(report.countHexText));
        // The decimal text must be the signed 32-bit value of the hex text: "0000012c" goes with
        // "300", "ffffffff" with "-1".
        FUZZ_CHECK(report.countDecimalText == std::to_string(HexTextToInt(report.countHexText)));
    } else if (reading.outcome == ReadingOutcome::CountNotFound) {
        FUZZ_CHECK(report.countHexText == kCountNotFoundHexText);
        FUZZ_CHECK(report.countDecimalText == kCountNotFoundDecimalText);
    } else {
        // With no match nothing may be filled in, not even the label.
        FUZZ_CHECK(report == ShotReport{});
    }
}

// Every model of the table, and the codes around them, which have no reader.
void CheckReaders() {
    // Works on the photo that CheckLoad left in g_photoBuffer, so it must run after it.
    const PhotoBuffer before = g_photoBuffer;
    std::int32_t lastCode = kNoCameraModel;
    // Models that share a rule differ only in their label.
    std::map<ShotReaderFunction, ShotReading> unlabelled;
    for (const CameraModel& model : CameraModels()) {
        const std::optional<ShotReading> reading = ReadShot(g_photoBuffer, model.code);
        FUZZ_CHECK(reading == ReadShot(g_photoBuffer, model.code));  // deterministic
        FUZZ_CHECK(reading == ReferenceReading(g_photoBuffer, model.code));
        // This must stay ahead of the dereferences below.
        FUZZ_CHECK(reading.has_value());
        CheckReport(*reading);
        ShotReading bare = *reading;
        bare.report.modelLabel.clear();
        // try_emplace stores the first reading for a reader and afterwards returns that stored one
        // untouched, so each later model with the same reader is compared with the first.
        FUZZ_CHECK(unlabelled.try_emplace(model.reader, bare).first->second == bare);
        lastCode = std::max(lastCode, model.code);
    }
    // lastCode is the highest code in the table, so lastCode + 1 is the first one past it.
    for (const std::int32_t code : {std::int32_t{kNoCameraModel}, lastCode + 1, std::int32_t{-1}}) {
        FUZZ_CHECK(!ReadShot(g_photoBuffer, code) && !ReferenceReading(g_photoBuffer, code));
    }
    FUZZ_CHECK(g_photoBuffer == before);  // readers only read
}

// Takes the raw input rather than the loaded buffer, so the text rules see it without padding.
void CheckHexRules(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    FUZZ_CHECK(HexTextToInt(text) == ReferenceHexTextToInt(text));
    // Slices of up to 12 characters can hold more than eight digits and so test the wrap at 32
    // bits: "100000001f" keeps its last eight digits and gives 31.
    for (std::size_t start = 0; start < std::min<std::size_t>(text.size(), 32); ++start) {
        const std::string_view slice = text.substr(start, 12);
        FUZZ_CHECK(HexTextToInt(slice) == ReferenceHexTextToInt(slice));
    }
    // Takes separate groups of four from the first 64 bytes, at most 16 groups; one to three bytes
    // left over are skipped.
    for (std::size_t i = 0; i + 4 <= std::min<std::size_t>(bytes.size(), 64); i += 4) {
        const CountTexts texts = BuildCountText(bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]);
        FUZZ_CHECK(texts.countHexText ==
                   ReferenceCountHex(bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]));
        FUZZ_CHECK(texts.countDecimalText ==
                   ReferenceCountDecimal(bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]));
        FUZZ_CHECK(texts.countDecimalText == std::to_string(HexTextToInt(texts.countHexText)));
    }
    for (const std::uint8_t byte : bytes.first(std::min<std::size_t>(bytes.size(), 16))) {
        FUZZ_CHECK(HexTextToInt(ByteToHexText(byte)) == byte);
        // Tested both ways: 0xA7 must give "A7", and no other byte may.
        FUZZ_CHECK((ByteToUpperHexText(byte) == "A7") == (byte == 0xA7));
    }
}

// The photo's report as every program makes it: its EXIF is that of the
// whole file's parse (the read goes on as far as the parse asks), and with
// no model asked for, the reader is the one the EXIF Model names.
void CheckPhotoReport(std::span<const std::uint8_t> photo) {
    const PhotoFileReport report = ReportPhotoBytes(photo, 0);
    FUZZ_CHECK(report.outcome != PhotoFileReport::Outcome::Unreadable && report.error == 0);
    FUZZ_CHECK(report.exif == ParseExif(photo.first(std::min(photo.size(), kExifReadCap))).fields);
    const PhotoFileReport again = ReportPhotoBytes(photo, report.modelCode);
    FUZZ_CHECK(again.exif == report.exif && again.outcome == report.outcome);
    FUZZ_CHECK(again.report == report.report);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> photo(data, size);
    CheckLoad(photo);
    CheckReaders();
    CheckPhotoReport(photo);
    CheckHexRules(photo);
    return 0;
}
