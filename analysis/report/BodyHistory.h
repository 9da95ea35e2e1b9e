#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "ExifFields.h"

// What the report of bodies needs of one photo: its path and the EXIF fields
// that name the body and place the shot in its history.
struct BodyPhoto {
    std::string path;
    std::optional<std::string> make;
    std::optional<std::string> model;
    std::optional<std::string> serialNumber;
    std::optional<std::string> internalSerialNumber;
    std::optional<std::string> dateTimeOriginal;  // "YYYY:MM:DD HH:MM:SS" as the camera wrote it
    std::optional<std::uint32_t> shutterCount;
    std::optional<std::uint32_t> mechanicalShutterCount;

    bool operator==(const BodyPhoto&) const = default;
};

// The body photo of the photo at `path` whose EXIF reading is `exif`: the one
// way the report tool, the history window and the page make one.
BodyPhoto BodyPhotoOf(std::string path, ExifFields exif);

// Seconds since 1970-01-01 00:00:00 of an EXIF date and time, read as it is
// written (no time zone); nothing when the text is not a valid date.
std::optional<std::int64_t> ExifTimeSeconds(std::string_view text);
// "YYYY-MM-DDTHH:MM:SS" of a time given in seconds since 1970.
std::string IsoTimeText(std::int64_t seconds);

// One camera body: maker, model and serial, else its internal serial (maker
// and model when neither is stored), and what its photos say about its
// shutter over time.
struct BodyRow {
    std::optional<std::string> make;
    std::optional<std::string> model;
    std::optional<std::string> serialNumber;
    // Told apart by it when its photos give no body serial; else the lowest
    // of those its photos give.
    std::optional<std::string> internalSerialNumber;
    std::uint64_t photos = 0;
    std::uint64_t photosWithoutCount = 0;
    std::optional<std::int64_t> firstTaken;  // seconds since 1970, as in ExifTimeSeconds
    std::optional<std::int64_t> lastTaken;
    std::optional<std::uint32_t> lowestCount;
    std::optional<std::uint32_t> highestCount;
    // The highest of the mechanical shutter's own counts, of the photos that
    // give one (a Nikon Z's 0x0037): the count its wear is told from.
    std::optional<std::uint32_t> highestMechanicalCount;
    std::optional<double> perDay;
    std::vector<std::string> backwards;  // paths, in the order their photos were taken
    // The count over time for a chart: (seconds since 1970, count), in time
    // order, at most kMostChartPoints.
    std::vector<std::pair<std::int64_t, std::uint32_t>> points;
};

// The bodies of a run, built one photo at a time in any order. Memory grows
// with the number of bodies and of the days each was used on, never with the
// number of photos.
//
// Each body keeps, per day taken, its lowest and highest count and the photo
// of the lowest. A photo "runs backwards" when it is the lowest-count photo of
// its day and that count is lower than the highest count of the same body on
// an earlier day: an edited file, a reset counter, or two bodies that share a
// name. One photo per such day is listed, so that a reset body does not list
// every photo it took since. Photos without a date or a count take no part in
// it.
class BodyHistory {
public:
    static constexpr std::size_t kMostChartPoints = 2000;

    void Add(const BodyPhoto& photo);
    // The bodies, ordered by model, maker, then serial.
    std::vector<BodyRow> Rows() const;

private:
    struct Day {
        std::int64_t firstTime = 0;
        std::int64_t lastTime = 0;
        std::int64_t lowestTime = 0;
        std::uint32_t lowestCount = 0;
        std::int64_t highestTime = 0;
        std::uint32_t highestCount = 0;
        std::string lowestPath;
    };
    struct Body {
        std::uint64_t photos = 0;
        std::uint64_t photosWithoutCount = 0;
        std::optional<std::int64_t> firstTaken;
        std::optional<std::int64_t> lastTaken;
        std::optional<std::uint32_t> lowestCount;
        std::optional<std::uint32_t> highestCount;
        std::optional<std::uint32_t> highestMechanicalCount;
        std::map<std::int64_t, Day> days;  // by day number since 1970
        // The lowest internal serial of its photos, when told apart by the
        // body serial (the lowest: whatever order the photos come in).
        std::optional<std::string> internalSerial;
    };
    // model, make, serial, and the internal serial when no serial is given
    using Key = std::tuple<std::optional<std::string>, std::optional<std::string>,
                           std::optional<std::string>, std::optional<std::string>>;

    static void AddToDay(Body& body, std::int64_t taken, std::uint32_t count,
                         const std::string& path);
    static BodyRow RowOf(const Key& key, const Body& body);

    std::map<Key, Body> m_bodies;
};
