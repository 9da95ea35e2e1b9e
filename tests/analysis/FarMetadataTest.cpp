// Metadata past the first MiB: raw files whose directories follow the image
// data, HEIF files whose meta box or Exif item does. The reading asks for
// just the ranges the structure points to, never the whole file, and at most
// kFarReadBudget bytes of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "CraftedPhotos.h"
#include "ExifBuilder.h"
#include "ExifParser.h"
#include "MemoryPhotoSource.h"
#include "PhotoFileReport.h"
#include "PhotoFileStart.h"
#include "PhotoStart.h"
#include "TempFolder.h"

namespace {

using exifbuild::Builder;
using exifbuild::Bytes;

std::span<const std::uint8_t> BytesOf(const std::string& file) {
    return {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
}

struct FarCase {
    std::string name;
    std::string file;
};

// 3.4 MB of image data before the directories, as a Pixel 7's DNG; 5.27 MB
// before the Exif item, as a phone's HEIC; 2 MiB before a libheif meta box.
// Each in both byte orders of its TIFF structure.
std::vector<FarCase> FarCases() {
    std::vector<FarCase> cases;
    const char* date = "2026:03:01 10:00:00";
    for (const bool big : {false, true}) {
        const std::string order = big ? " (MM)" : " (II)";
        cases.push_back({"raw, IFD0 at 3.4 MB" + order,
                         CraftedPhotos::FarTiff(big, 3'400'000, "3012345", date, 29265)});
        cases.push_back({"HEIF, Exif item at 5.27 MB" + order,
                         CraftedPhotos::FarHeif(big, 5'270'000, false, "3012345", date, 29265)});
        cases.push_back({"HEIF, meta after 2 MiB of image" + order,
                         CraftedPhotos::FarHeif(big, 2 << 20, true, "3012345", date, 29265)});
    }
    return cases;
}

void ExpectTheZ9(const ExifFields& exif, const std::string& name) {
    EXPECT_EQ(exif.make, "NIKON CORPORATION") << name;
    EXPECT_EQ(exif.model, "NIKON Z 9") << name;
    EXPECT_EQ(exif.serialNumber, "3012345") << name;
    EXPECT_EQ(exif.dateTimeOriginal, "2026:03:01 10:00:00") << name;
    EXPECT_EQ(exif.shutterCount, 29265u) << name;
}

TEST(FarMetadataTest, TheRangesPointedToAreReadWhereverTheyLie) {
    for (const FarCase& c : FarCases()) {
        MemoryPhotoSource source(BytesOf(c.file));
        const PhotoStart start = ReadPhotoStart(source);
        ExpectTheZ9(start.exif, c.name);
        EXPECT_EQ(start.kind, PhotoFileKind::Photo) << c.name;
        EXPECT_EQ(start.laterReadError, 0) << c.name;
        // The rule readers see exactly the first bytes, as ever.
        ASSERT_EQ(start.length, kPhotoReadSize) << c.name;
        EXPECT_TRUE(std::equal(start.buffer.begin(), start.buffer.begin() + kPhotoReadSize,
                               BytesOf(c.file).begin()))
            << c.name;
        // A few bounded reads far into the file, never the whole of it.
        EXPECT_LE(source.BytesReadAt(), 4 * (std::size_t(64) << 10)) << c.name;
        EXPECT_LE(source.ReadRequests(), 5u) << c.name;
    }
}

TEST(FarMetadataTest, APhotoWhoseMetadataIsNearReadsNothingFar) {
    const std::string jpeg = CraftedPhotos::NikonExif("NIKON D200", "4001234", "", 1000);
    const Builder b(false);
    const Bytes nef = b.Tiff({b.Text(0x010F, "NIKON CORPORATION"), b.Text(0x0110, "NIKON D200")},
                             std::vector<exifbuild::Tag>{b.Text(0x9003, "2026:03:01 10:00:00")},
                             std::vector<exifbuild::Tag>{b.Long(0x00A7, 1000)});
    for (const std::string& file : {jpeg, std::string(nef.begin(), nef.end())}) {
        MemoryPhotoSource source(BytesOf(file));
        const PhotoStart start = ReadPhotoStart(source);
        EXPECT_EQ(start.exif.shutterCount, 1000u);
        EXPECT_EQ(source.ReadRequests(), 1u);  // the first block holds it all
        EXPECT_EQ(source.BytesReadAt(), 0u);
    }
}

TEST(FarMetadataTest, ThePlainParseAsksForTheRangeAndReadsThePiece) {
    const Builder b(true);
    Bytes tiff = b.Tiff({b.Text(0x010F, "NIKON")});
    Bytes far(tiff.begin() + 8, tiff.end());  // IFD0, moved to 3 MiB: its value too
    const std::uint32_t at = 3u << 20;
    tiff.resize(8);
    tiff[4] = std::uint8_t(at >> 24), tiff[5] = std::uint8_t(at >> 16);
    tiff[6] = std::uint8_t(at >> 8), tiff[7] = std::uint8_t(at);
    // The value's offset counts from the header: it moves with the directory.
    const std::uint32_t valueAt = at + 2 + 12 + 4;
    far[2 + 8] = std::uint8_t(valueAt >> 24), far[2 + 9] = std::uint8_t(valueAt >> 16);
    far[2 + 10] = std::uint8_t(valueAt >> 8), far[2 + 11] = std::uint8_t(valueAt);
    const ExifParse asks = ParseExif(tiff);
    EXPECT_EQ(asks.fields, ExifFields{});
    EXPECT_EQ(asks.bytesNeeded, 0u);
    ASSERT_TRUE(asks.rangeNeeded);
    EXPECT_EQ(*asks.rangeNeeded, (ByteRange{at, 2}));
    const FarPiece piece{at, far};
    const ExifParse read = ParseExif(tiff, std::span(&piece, 1));
    EXPECT_EQ(read.fields.make, "NIKON");
    EXPECT_FALSE(read.rangeNeeded);
    // A piece that holds only the directory's first bytes: the rest of it is
    // asked for from where the piece's entry begins.
    const FarPiece part{at, std::span(far).first(6)};
    const ExifParse more = ParseExif(tiff, std::span(&part, 1));
    ASSERT_TRUE(more.rangeNeeded);
    EXPECT_EQ(more.rangeNeeded->offset, at + 2);
    // JPEG keeps its EXIF at its start: nothing past the first MiB is asked for.
    const Bytes jpeg = Builder::Jpeg(b.Tiff({b.Text(0x010F, "NIKON")}));
    EXPECT_FALSE(ParseExif(jpeg).rangeNeeded);
}

// Cut at every byte of the metadata far into the file (and at a few places
// before it): never a field the bytes do not hold, and the photo is cut
// short until the whole of its metadata is there.
TEST(FarMetadataTest, CutAtEveryByteOfTheFarMetadata) {
    for (const FarCase& c : FarCases()) {
        const std::string& file = c.file;
        // The far metadata: the directories at the end of a raw, the item
        // (and meta box) at the end of a HEIF.
        const std::size_t metadataFrom = file.size() - 700;
        std::vector<std::size_t> cuts = {kPhotoReadSize, std::size_t(1) << 20, file.size() / 2};
        for (std::size_t cut = metadataFrom; cut < file.size(); ++cut) cuts.push_back(cut);
        for (const std::size_t cut : cuts) {
            MemoryPhotoSource source(BytesOf(file).first(cut));
            const PhotoStart start = ReadPhotoStart(source);
            ASSERT_EQ(start.laterReadError, 0) << c.name << " cut at " << cut;
            const ExifFields& exif = start.exif;
            if (exif.shutterCount) {
                EXPECT_EQ(exif.shutterCount, 29265u) << c.name << " " << cut;
            }
            if (exif.model) {
                EXPECT_EQ(exif.model, "NIKON Z 9") << c.name << " " << cut;
            }
            if (start.kind == PhotoFileKind::Photo) {
                // Only a cut past every structure read leaves a whole photo.
                EXPECT_TRUE(exif.shutterCount) << c.name << " cut at " << cut;
            } else {
                EXPECT_EQ(start.kind, PhotoFileKind::Cut) << c.name << " cut at " << cut;
            }
            EXPECT_LE(source.BytesReadAt(), kFarReadBudget);
        }
    }
}

// A structure that would need more than the budget read far into the file:
// what was read is kept, the photo is said to be too scattered, and no more
// than the budget is read.
TEST(FarMetadataTest, MoreThanTheBudgetIsNeverRead) {
    for (const bool big : {false, true}) {
        const std::string whole = CraftedPhotos::ScatteredTiff(big);
        MemoryPhotoSource source(BytesOf(whole));
        const PhotoStart start = ReadPhotoStart(source);
        EXPECT_EQ(start.laterReadError, kMetadataTooFar);
        EXPECT_EQ(start.kind, PhotoFileKind::MetadataTooFar);
        EXPECT_EQ(start.exif.make, "NIKON CORPORATION");  // what was read is kept
        EXPECT_LE(source.BytesReadAt(), kFarReadBudget);
        MemoryPhotoSource again(BytesOf(whole));
        const PhotoFileReport report = ReportPhoto(again, 0);
        EXPECT_EQ(report.outcome, PhotoFileReport::Outcome::Unreadable);
        EXPECT_EQ(UnreadableMessage("a.dng", report.error),
                  "Impossible de lire a.dng : ses métadonnées sont trop dispersées dans le fichier "
                  "(plus de 4 Mio à lire hors de son premier Mio).");
    }
}

// Read into fields kept elsewhere (a photo's report reads so), a start is the
// same start, its own fields left empty, whatever the photo: near, far, cut
// short, scattered past the budget, empty. The report holds those fields,
// none of a photo it cannot read.
TEST(FarMetadataTest, AStartReadIntoOtherFieldsIsTheSame) {
    std::vector<FarCase> cases = FarCases();
    cases.push_back({"near JPEG", CraftedPhotos::NikonExif("NIKON D200", "4001234", "", 1000)});
    cases.push_back({"far raw cut short", cases.front().file.substr(0, 3'400'100)});
    cases.push_back({"scattered (MM)", CraftedPhotos::ScatteredTiff(true)});
    cases.push_back({"empty", ""});
    for (const FarCase& c : cases) {
        MemoryPhotoSource once(BytesOf(c.file));
        const PhotoStart start = ReadPhotoStart(once);
        MemoryPhotoSource again(BytesOf(c.file));
        ExifFields exif;
        const PhotoStart into = ReadPhotoStart(again, exif);
        EXPECT_EQ(exif, start.exif) << c.name;
        EXPECT_EQ(into.exif, ExifFields{}) << c.name;
        EXPECT_EQ(into.length, start.length) << c.name;
        EXPECT_TRUE(std::equal(into.buffer.begin(), into.buffer.begin() + into.length,
                               start.buffer.begin()))
            << c.name;
        EXPECT_EQ(into.error, start.error) << c.name;
        EXPECT_EQ(into.laterReadError, start.laterReadError) << c.name;
        EXPECT_EQ(into.kind, start.kind) << c.name;
        MemoryPhotoSource third(BytesOf(c.file));
        const PhotoFileReport report = ReportPhoto(third, 0);
        const bool readable = start.error == 0 && start.laterReadError == 0;
        EXPECT_EQ(report.exif, readable ? start.exif : ExifFields{}) << c.name;
    }
}

// The report tool's and the history's road: the file read from disk, by
// positioned reads of just those ranges.
TEST(FarMetadataTest, AFileOnDiskIsReadTheSameWay) {
    TempFolder folder;
    for (const FarCase& c : FarCases()) {
        const std::string path = (folder.Path() / "far.photo").string();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.file;
        ExpectTheZ9(ReadPhotoFileStart(path.c_str()).exif, c.name);
        const PhotoFileReport report = ReportPhotoFile(path.c_str(), 0);
        EXPECT_EQ(report.outcome, PhotoFileReport::Outcome::ExifOnly) << c.name;
        EXPECT_EQ(report.exif.shutterCount, 29265u) << c.name;
    }
}

}  // namespace
