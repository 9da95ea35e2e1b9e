// The reading of a folder into the history of its bodies, by several threads:
// the rows are those of the photos read one after the other, and a reading
// stopped while later photos were read ahead keeps only the first ones.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "BodyTable.h"
#include "CraftedPhotos.h"
#include "FolderHistoryReader.h"
#include "TempFolder.h"

namespace {

constexpr std::size_t kClaim = FolderHistoryReader::kPhotosPerClaim;
constexpr std::size_t kPhotos = 3 * kClaim + 5;  // a last claim cut short
constexpr std::size_t kBroken = 2 * kClaim + 3;  // named like a photo, but names no camera

// Three D200 bodies over a month; the first runs backwards past the first
// claim, so the rows hold photos from every claim.
std::string PhotoName(std::size_t index) {
    char name[16];
    std::snprintf(name, sizeof name, "p%03zu.jpg", index);
    return name;
}

void WriteFolder(const TempFolder& folder) {
    for (std::size_t i = 0; i < kPhotos; ++i) {
        if (i == kBroken) {
            folder.Write(PhotoName(i), "not a photo");
            continue;
        }
        char date[32];
        std::snprintf(date, sizeof date, "2020:01:%02zu 10:%02zu:00", 1 + i / 4, i % 60);
        const std::uint32_t count = i == kClaim + 9 ? 3 : std::uint32_t(1000 + 10 * i);
        folder.Write(PhotoName(i),
                     CraftedPhotos::NikonExif("NIKON D200", std::to_string(i % 3), date, count));
    }
}

// Each row as its cells, its photos running backwards and its chart points.
std::vector<std::string> Described(const std::vector<BodyRow>& rows) {
    std::vector<std::string> described;
    for (const BodyRow& row : SortedByName(rows)) {
        std::string text;
        for (const BodyColumn& column : BodyColumns()) text += column.cell(row) + " | ";
        for (const std::string& path : row.backwards) text += path + " ";
        text += "points " + std::to_string(row.points.size());
        described.push_back(text);
    }
    return described;
}

FolderHistoryReader::Progress ReadToTheEnd(FolderHistoryReader& reader) {
    for (int i = 0; i < 6000 && !reader.Counts().finished; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return reader.ProgressSince(UINT64_MAX);
}

// What one thread reading the first `photos` photos makes of them.
std::vector<std::string> ReadByOne(const TempFolder& folder, std::size_t photos) {
    FolderHistoryReader reader(folder.Path().string(), 1);
    reader.SetBeforePhoto([photos](std::size_t index, const std::atomic<bool>& stop) {
        if (index == photos) stop.wait(false);
    });
    reader.Start();
    while (reader.Counts().photosRead < photos) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    reader.Stop();
    return Described(ReadToTheEnd(reader).rows);
}

TEST(FolderHistoryReaderTest, ManyThreadsMakeTheRowsOneThreadMakes) {
    TempFolder folder;
    WriteFolder(folder);
    FolderHistoryReader alone(folder.Path().string(), 1);
    alone.Start();
    const FolderHistoryReader::Progress one = ReadToTheEnd(alone);
    ASSERT_EQ(Described(one.rows).size(), 4u);  // the bodies, and a row for no camera named
    for (const unsigned readers : {2u, 4u, 16u}) {
        SCOPED_TRACE(readers);
        FolderHistoryReader reader(folder.Path().string(), readers);
        reader.Start();
        const FolderHistoryReader::Progress many = ReadToTheEnd(reader);
        EXPECT_TRUE(many.finished);
        EXPECT_FALSE(many.stopped);
        EXPECT_EQ(many.photosToRead, kPhotos);
        EXPECT_EQ(many.photosRead, kPhotos);
        EXPECT_EQ(many.unreadable, one.unreadable);
        EXPECT_EQ(Described(many.rows), Described(one.rows));
    }
}

// One thread is held on a photo of the second claim while the others read
// every later one; stopped then, the reading keeps the photos before the held
// one and nothing it read past them.
TEST(FolderHistoryReaderTest, AStoppedReadingKeepsOnlyThePhotosBeforeTheFirstNotRead) {
    TempFolder folder;
    WriteFolder(folder);
    constexpr std::size_t kHeld = kClaim + 20;  // after the first claim's backwards photo
    std::atomic<bool> held{false};
    std::atomic<bool> lastAsked{false};
    FolderHistoryReader reader(folder.Path().string(), 2);
    reader.SetBeforePhoto([&](std::size_t index, const std::atomic<bool>& stop) {
        const auto reached = [](std::atomic<bool>& flag) {
            flag = true;
            flag.notify_all();
        };
        if (index == kPhotos - 1) reached(lastAsked);
        if (index != kHeld) return;
        reached(held);
        stop.wait(false);
    });
    reader.Start();
    held.wait(false);
    lastAsked.wait(false);
    EXPECT_EQ(reader.Counts().photosRead, kHeld);
    reader.Stop();
    const FolderHistoryReader::Progress stopped = ReadToTheEnd(reader);
    EXPECT_TRUE(stopped.finished);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.photosRead, kHeld);
    EXPECT_EQ(Described(stopped.rows), ReadByOne(folder, kHeld));
}

}  // namespace

namespace {

// A raw and HEIF files whose metadata lies past their first MiB join their
// body as any photo does; one whose metadata would need more read than a
// reading ever reads is counted unreadable.
TEST(FolderHistoryReaderTest, MetadataPastTheFirstMiBIsReadWhereItLies) {
    TempFolder folder;
    folder.Write("a.dng",
                 CraftedPhotos::FarTiff(false, 3'400'000, "3012345", "2026:03:01 10:00:00", 29265));
    folder.Write("b.heic", CraftedPhotos::FarHeif(true, 5'270'000, false, "3012345",
                                                  "2026:03:02 10:00:00", 29300));
    folder.Write("c.heif", CraftedPhotos::FarHeif(false, 2 << 20, true, "3012345",
                                                  "2026:03:03 10:00:00", 29400));
    folder.Write("d.dng", CraftedPhotos::ScatteredTiff(true));
    FolderHistoryReader reader(folder.Path().string(), 2);
    reader.Start();
    const FolderHistoryReader::Progress read = ReadToTheEnd(reader);
    EXPECT_EQ(read.photosRead, 4u);
    EXPECT_EQ(read.unreadable, 1u);
    ASSERT_EQ(read.rows.size(), 1u);
    const BodyRow& body = read.rows[0];
    EXPECT_EQ(body.model, "NIKON Z 9");
    EXPECT_EQ(body.serialNumber, "3012345");
    EXPECT_EQ(body.photos, 3u);
    EXPECT_EQ(body.lowestCount, 29265u);
    EXPECT_EQ(body.highestCount, 29400u);
}

}  // namespace
