// The bodies of a run built from photos one at a time: what each row says,
// whatever order the photos come in, and how far its chart points are thinned.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "BodyHistory.h"
#include "BodyPhotoRecords.h"

namespace {

// Make and model are fixed, so photos from this helper differ as bodies by serial alone. The
// serial is a plain string and so is set even when it is ""; a test that wants no serial must
// clear the field afterwards.
BodyPhoto Photo(std::string path, std::string serial, std::optional<std::string> date,
                std::optional<std::uint32_t> count) {
    BodyPhoto photo;
    photo.path = std::move(path);
    photo.make = "NIKON CORPORATION";
    photo.model = "NIKON D200";
    photo.serialNumber = std::move(serial);
    photo.dateTimeOriginal = std::move(date);
    photo.shutterCount = count;
    return photo;
}

// Each call fills a fresh history in the order given, so two calls share nothing and their rows
// can be compared.
std::vector<BodyRow> RowsOf(const std::vector<BodyPhoto>& photos) {
    BodyHistory history;
    for (const BodyPhoto& photo : photos) history.Add(photo);
    return history.Rows();
}

// Two bodies of one model used on the same days; one runs backwards on the
// 5th, and again on the 7th (a reset: its count stays below the 3rd's).
const std::vector<BodyPhoto> kTwoBodies = {
    Photo("a1", "111", "2020:01:01 10:00:00", 1000),
    Photo("b1", "222", "2020:01:01 11:00:00", 50000),
    Photo("a2", "111", "2020:01:03 10:00:00", 1200),
    Photo("b2", "222", "2020:01:03 11:00:00", std::nullopt),
    Photo("a3", "111", "2020:01:05 10:00:00", 1100),
    Photo("a3b", "111", "2020:01:05 10:30:00", 1150),
    Photo("b3", "222", "2020:01:05 11:00:00", 50100),
    Photo("a4", "111", "2020:01:07 10:00:00", 20),
    Photo("a5", "111", "2020:01:11 10:00:00", 1600),
    Photo("a6", "111", std::nullopt, 900),
    Photo("b4", "222", "0000:00:00 00:00:00", 50200),
};

// Bodies whose photos give no body serial are told apart by their internal
// one; a body told apart by its serial keeps the lowest internal one its
// photos give, whatever their order.
TEST(BodyHistoryTest, BodiesAreToldApartByTheirInternalSerialWhenNoSerialIsGiven) {
    // Date and count are the same for every photo here, leaving the two serials as the only thing
    // that can separate the bodies.
    const auto photo = [](std::string path, std::optional<std::string> serial,
                          std::optional<std::string> internal) {
        BodyPhoto p = Photo(std::move(path), "", "2020:01:01 10:00:00", 100);
        p.make = "SONY";
        p.model = "ILCE-7M3";
        p.serialNumber = std::move(serial);
        p.internalSerialNumber = std::move(internal);
        return p;
    };
    // Five photos make three bodies: a and c share an internal serial, b has its own, and d and e
    // share serial 5012345 although their internal ones differ. The lower of those two,
    // 0000ffff0001, comes second in this order and first once the list is reversed, so keeping
    // either the first or the last one seen would fail a round.
    std::vector<BodyPhoto> photos = {
        photo("a", std::nullopt, "0a1b2c3d4e5f"), photo("b", std::nullopt, "0a1b2c3d4e60"),
        photo("c", std::nullopt, "0a1b2c3d4e5f"), photo("d", "5012345", "ffff00000001"),
        photo("e", "5012345", "0000ffff0001")};
    for (int round = 0; round < 2; ++round) {
        const std::vector<BodyRow> rows = RowsOf(photos);
        ASSERT_EQ(rows.size(), 3u);
        // Rows come out in a fixed order, the bodies without a serial first and those by internal
        // serial, which is what lets the checks use plain indexes.
        EXPECT_EQ(rows[0].serialNumber, std::nullopt);
        EXPECT_EQ(rows[0].internalSerialNumber, "0a1b2c3d4e5f");
        EXPECT_EQ(rows[0].photos, 2u);
        EXPECT_EQ(rows[1].internalSerialNumber, "0a1b2c3d4e60");
        EXPECT_EQ(rows[2].serialNumber, "5012345");
        EXPECT_EQ(rows[2].internalSerialNumber, "0000ffff0001");
        EXPECT_EQ(rows[2].photos, 2u);
        std::reverse(photos.begin(), photos.end());
    }
}

TEST(BodyHistoryTest, RowsOfTwoInterleavedBodies) {
    const std::vector<BodyRow> rows = RowsOf(kTwoBodies);
    ASSERT_EQ(rows.size(), 2u);
    const BodyRow& a = rows[0];
    EXPECT_EQ(a.serialNumber, "111");
    // The undated a6 is counted among the seven photos, though it can set neither the first nor
    // the last date.
    EXPECT_EQ(a.photos, 7u);
    EXPECT_EQ(a.photosWithoutCount, 0u);
    EXPECT_EQ(IsoTimeText(*a.firstTaken), "2020-01-01T10:00:00");
    EXPECT_EQ(IsoTimeText(*a.lastTaken), "2020-01-11T10:00:00");
    EXPECT_EQ(a.lowestCount, 20u);  // the undated 900 counts too
    EXPECT_EQ(a.highestCount, 1600u);
    // The divisor is the span from the first to the last dated photo, not the time since the
    // lowest count was reached on the 7th.
    ASSERT_TRUE(a.perDay.has_value());  // dated counts only: (1600 - 20) / 10 days
    EXPECT_DOUBLE_EQ(*a.perDay, 158.0);
    // a3 drops from 1200 to 1100 and a4 from 1150 to 20. a3b, at 1150, is still below the 1200 of
    // the 3rd but above a3 just before it, so it is not listed.
    EXPECT_EQ(a.backwards, (std::vector<std::string>{"a3", "a4"}));

    const BodyRow& b = rows[1];
    EXPECT_EQ(b.serialNumber, "222");
    EXPECT_EQ(b.photos, 4u);
    EXPECT_EQ(b.photosWithoutCount, 1u);
    EXPECT_EQ(IsoTimeText(*b.firstTaken), "2020-01-01T11:00:00");
    EXPECT_EQ(IsoTimeText(*b.lastTaken), "2020-01-05T11:00:00");  // the zero date is none
    EXPECT_EQ(b.lowestCount, 50000u);
    // The highest count comes from b4, whose date is unreadable. The daily rate leaves that photo
    // out: with 50200 it would be 50 a day instead of 25.
    EXPECT_EQ(b.highestCount, 50200u);
    EXPECT_DOUBLE_EQ(*b.perDay, 25.0);  // (50100 - 50000) / 4 days
    EXPECT_TRUE(b.backwards.empty());
}

TEST(BodyHistoryTest, RowsDoNotDependOnTheOrderPhotosComeIn) {
    const std::vector<BodyRow> expected = RowsOf(kTwoBodies);
    std::vector<BodyPhoto> photos = kTwoBodies;
    // The fixed seed gives the same sequence of shuffles on each run with a given standard
    // library, so a failing round can be repeated.
    std::mt19937 random(20);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(photos.begin(), photos.end(), random);
        const std::vector<BodyRow> rows = RowsOf(photos);
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].backwards, expected[i].backwards) << round;
            EXPECT_EQ(rows[i].points, expected[i].points) << round;
            // The rates are compared exactly, without tolerance, so the result may not pick up
            // rounding that varies with the order of arrival.
            EXPECT_EQ(rows[i].perDay, expected[i].perDay) << round;
        }
    }
}

TEST(BodyHistoryTest, BodiesAreKeyedByMakeModelAndSerial) {
    std::vector<BodyPhoto> photos = {Photo("x", "1", std::nullopt, 5),
                                     Photo("y", "1", std::nullopt, 6)};
    photos[1].make = "Nikon";  // another maker's text: another body
    BodyPhoto noSerial = Photo("z", "", std::nullopt, 7);
    // Clears the field, since the helper left an empty but present serial.
    noSerial.serialNumber.reset();
    photos.push_back(noSerial);
    // The same photo goes in twice, path included. Both are counted, and with no serial of either
    // kind they share one row.
    photos.push_back(noSerial);
    const std::vector<BodyRow> rows = RowsOf(photos);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].serialNumber, std::nullopt);
    EXPECT_EQ(rows[0].photos, 2u);
}

TEST(BodyHistoryTest, ChartPointsAreThinnedKeepingTheExtremes) {
    // Ten years of daily use, two shots a day, and one day far below the rest.
    BodyHistory history;
    std::uint32_t count = 100;
    for (std::int64_t day = 0; day < 3650; ++day) {
        const std::int64_t seconds = 1262304000 + day * 86400 + 9 * 3600;  // from 2010-01-01
        const std::string date = IsoTimeText(seconds);
        // Turns 2010-01-01T09:00:00 into the EXIF form 2010:01:01 09:00:00 by overwriting
        // positions 4, 7 and 10.
        std::string exifDate = date;
        exifDate[4] = exifDate[7] = ':';
        exifDate[10] = ' ';
        // Day 2000 would otherwise read 20100. A single low point among 7300 is easily lost by
        // thinning that keeps one point in every few.
        const std::uint32_t shot = day == 2000 ? 3 : count;
        history.Add(Photo("d" + std::to_string(day), "9", exifDate, shot));
        // replace changes exifDate itself, moving the hour from 09 to 18, so the morning photo has
        // to be added first.
        history.Add(
            Photo("e" + std::to_string(day), "9", exifDate.replace(11, 2, "18"), count + 7));
        count += 10;
    }
    const BodyRow row = history.Rows().at(0);
    EXPECT_LE(row.points.size(), BodyHistory::kMostChartPoints);
    // The lower bound catches thinning that throws away far more than the limit requires.
    EXPECT_GE(row.points.size(), BodyHistory::kMostChartPoints / 2);
    EXPECT_TRUE(std::is_sorted(row.points.begin(), row.points.end()));
    // Compares by count, the second member; the default comparison would look at the first member
    // before it.
    const auto [lowest, highest] =
        std::minmax_element(row.points.begin(), row.points.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(lowest->second, 3u);
    // The loop has already added 10 after the last day, so that day's evening shot is count - 10 +
    // 7, or 36597.
    EXPECT_EQ(highest->second, count - 10 + 7);
    // Only the drop from 20097 to 3 is a step backwards; the return to 20107 that evening is a
    // rise.
    EXPECT_EQ(row.backwards, std::vector<std::string>{"d2000"});
}

TEST(BodyHistoryTest, ExifDatesAreReadStrictly) {
    struct Case {
        const char* text;
        const char* iso;  // nullptr: not a date
    };
    // Separators in the date may be colons or hyphens but not a mix. The 1969 date lies before the
    // epoch and gives -3600 seconds, a valid result, so a negative number cannot stand for
    // failure.
    const Case cases[] = {
        {"2006:05:04 10:11:12", "2006-05-04T10:11:12"},
        {"2006-05-04 10:11:12", "2006-05-04T10:11:12"},
        {"2024:02:29 23:59:59", "2024-02-29T23:59:59"},
        {"1969:12:31 23:00:00", "1969-12-31T23:00:00"},
        {"2023:02:29 10:00:00", nullptr},
        {"0000:00:00 00:00:00", nullptr},
        {"    :  :     :  :  ", nullptr},
        {"2006:13:01 10:00:00", nullptr},
        {"2006:05:04 24:00:00", nullptr},
        {"2006:05:04", nullptr},
        {"2006:05-04 10:11:12", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::int64_t> seconds = ExifTimeSeconds(c.text);
        if (c.iso == nullptr) {
            EXPECT_FALSE(seconds.has_value()) << c.text;
        } else {
            ASSERT_TRUE(seconds.has_value()) << c.text;
            EXPECT_EQ(IsoTimeText(*seconds), c.iso);
        }
    }
}

// The one way from a photo's EXIF reading to its body photo: every field that
// names the body or places the shot, and nothing of the rest.
TEST(BodyHistoryTest, ABodyPhotoTakesTheFieldsThatNameAndPlaceTheShot) {
    ExifFields exif;
    exif.make = "NIKON CORPORATION";
    exif.model = "NIKON D70";
    exif.serialNumber = "2012345";
    exif.software = "Ver.2.00";
    exif.dateTimeOriginal = "2005:06:07 08:09:10";
    exif.internalSerialNumber = "0a1b2c";
    exif.shutterCount = 4321;
    exif.mechanicalShutterCount = 4300;
    exif.shutterCount2 = 99;
    // The initialisers are positional, so they depend on the order of the members of BodyPhoto.
    // The software text and the 99 of shutterCount2 are set above and have no place here.
    const BodyPhoto expected{"a/b.jpg", "NIKON CORPORATION", "NIKON D70", "2012345", "0a1b2c",
                             "2005:06:07 08:09:10", 4321, 4300};
    EXPECT_EQ(BodyPhotoOf("a/b.jpg", exif), expected);
    BodyPhoto bare;
    bare.path = "c.jpg";
    EXPECT_EQ(BodyPhotoOf("c.jpg", ExifFields{}), bare);
}

TEST(BodyHistoryTest, RecordsCarryAnyByteAcrossThreads) {
    ExifFields exif;
    // The explicit length of 8 keeps the bytes after the NUL; built from the literal alone, the
    // string would end at "NI".
    exif.make = std::string("NI\0KON:5", 8);
    // An empty model is present, unlike the serial left unset, and the two must still differ after
    // the round trip.
    exif.model = "";
    exif.internalSerialNumber = "0a1b";
    exif.dateTimeOriginal = "2006:05:04 10:11:12";
    // The largest 32-bit value must survive as a real count, so it cannot double as a mark for "no
    // count".
    exif.shutterCount = 4294967295u;
    exif.mechanicalShutterCount = 7;
    std::string records;
    AppendBodyPhotoRecord(records, BodyPhotoOf("a:b\n-+", exif));
    // A record with an empty path and no fields must still be read back as a photo of its own.
    AppendBodyPhotoRecord(records, BodyPhotoOf("", ExifFields{}));
    const std::vector<BodyPhoto> photos = BodyPhotosOfRecords(records);
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_EQ(photos[0], BodyPhotoOf("a:b\n-+", exif));
    EXPECT_EQ(photos[1], BodyPhotoOf("", ExifFields{}));
    // Both sides of the comparisons above pass through BodyPhotoOf, so a field lost there would go
    // unnoticed; these checks use the values directly.
    EXPECT_EQ(photos[0].path, "a:b\n-+");
    EXPECT_EQ(photos[0].make, exif.make);
    EXPECT_EQ(photos[0].model, "");
    EXPECT_EQ(photos[0].serialNumber, std::nullopt);
    EXPECT_EQ(photos[0].internalSerialNumber, "0a1b");
    EXPECT_EQ(photos[0].dateTimeOriginal, exif.dateTimeOriginal);
    EXPECT_EQ(photos[0].shutterCount, 4294967295u);
    EXPECT_EQ(photos[0].mechanicalShutterCount, 7u);
    EXPECT_EQ(photos[1].path, "");
    EXPECT_EQ(photos[1].make, std::nullopt);
    EXPECT_EQ(photos[1].shutterCount, std::nullopt);
}

}  // namespace
