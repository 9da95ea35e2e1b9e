// The page's reading core, compiled to WebAssembly: a photo's first bytes in
// (and, when its metadata lies further, the ranges it asks for), the report
// tool's JSON line and CSV row out, and the bodies of the photos read so far
// in the report tool's formats. The page itself reads nothing.
//
// A photo is read in turns, so that the page reads each range as it likes
// (File.slice, awaited):
//   let ask = reader.begin(name, firstBytes);  // the file's first MiB at most
//   while (ask) ask = reader.more(ask.offset, bytesOf(file, ask.offset, ask.length));
//   const rows = reader.rows();                // as read() gives them
// `ask` is null when the photo is read, else { offset, length }: the bytes
// at that offset of the file, `length` of them or fewer where the file ends
// (fewer means the file ends there). A photo asks for a few ranges at most,
// and for no more than 4 MiB in all. read(name, firstBytes) is the same
// with no range read: a photo whose metadata lies past its first MiB then
// reads as one cut short.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "BodyFormats.h"
#include "BodyHistory.h"
#include "BodyTable.h"
#include "PhotoFileNames.h"
#include "PhotoFileReport.h"
#include "PhotoReportFields.h"
#include "PhotoSource.h"
#include "SharedState.h"

namespace {

// The error of a read of a range not handed over yet.
constexpr int kRangeNotHandedOver = EAGAIN;

// A photo as the page has handed it over so far: its first bytes, read on
// from the first byte, and the ranges read at their offsets. A range not
// handed over is noted and its read fails: the page reads it, and the photo
// is read again from the start with it (each reading is a pure function of
// the bytes, so it asks again for what it had asked, and then for more).
class HandedOverPhoto : public PhotoSource {
public:
    explicit HandedOverPhoto(std::string first = {}) : m_first(std::move(first)) {}

    // Starts a reading again from the first byte.
    void Rewind() {
        m_position = 0;
        m_asked.reset();
        m_lastError = 0;
    }
    // The bytes at `offset` the page read for the range asked; fewer than
    // asked means the file ends there.
    void HandOver(std::uint64_t offset, std::string bytes) {
        const bool ended = !m_asked || bytes.size() < m_asked->length;
        m_ranges.push_back(Range{offset, std::move(bytes), ended});
    }
    const std::optional<ByteRange>& Asked() const { return m_asked; }

    std::ptrdiff_t Read(std::uint8_t* destination, std::size_t count) override {
        const std::size_t delivered = std::min(count, m_first.size() - m_position);
        std::memcpy(destination, m_first.data() + m_position, delivered);
        m_position += delivered;
        return std::ptrdiff_t(delivered);
    }

    std::ptrdiff_t ReadAt(std::uint64_t offset, std::uint8_t* destination,
                          std::size_t count) override {
        for (const Range& range : m_ranges) {
            if (offset < range.offset || offset - range.offset > range.bytes.size()) continue;
            const std::size_t at = std::size_t(offset - range.offset);
            const std::size_t held = range.bytes.size() - at;
            if (held < count && !range.ended) continue;
            const std::size_t delivered = std::min(count, held);
            std::memcpy(destination, range.bytes.data() + at, delivered);
            return std::ptrdiff_t(delivered);
        }
        if (!m_asked) m_asked = ByteRange{offset, count};
        m_lastError = kRangeNotHandedOver;
        return -1;
    }

    int LastError() const override { return m_lastError; }

private:
    struct Range {
        std::uint64_t offset;
        std::string bytes;
        bool ended;  // the file ends with these bytes
    };
    std::string m_first;
    std::size_t m_position = 0;
    std::vector<Range> m_ranges;
    std::optional<ByteRange> m_asked;
    int m_lastError = 0;
};

}  // namespace

// One run of the page: the photos read since the last Clear().
class PageReader {
public:
    // Reads one photo from its first bytes (at most its first MiB, which is
    // all the reading ever looks at); `path` is the name the rows show.
    // Returns the JSON line, the CSV row and "not-a-photo" for a file that is
    // not a photo this program reads (else nothing), separated by NULs.
    std::string Read(const std::string& path, const std::string& bytes) {
        const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.data());
        return Rows(path, ReportPhotoBytes(std::span(first, bytes.size()), kNoCameraModel));
    }

    // Begins reading a photo from its first bytes (at most its first MiB);
    // null when it is read (its rows wait in rows()), else the range of the
    // file it asks for next, { offset, length }, to be handed to more().
    emscripten::val Begin(const std::string& path, const std::string& bytes) {
        m_path = path;
        m_photo = HandedOverPhoto(bytes);
        return Attempt();
    }
    // The bytes read at `offset` for the range asked (fewer where the file
    // ends); the same answer as Begin().
    emscripten::val More(double offset, const std::string& bytes) {
        m_photo.HandOver(std::uint64_t(offset), bytes);
        return Attempt();
    }
    // The rows of the photo last read through Begin() and More(), as Read()
    // gives them.
    std::string TakeRows() {
        std::string rows = std::move(m_rows);
        m_rows.clear();
        return rows;
    }

    // The rows of a file the browser could not read.
    std::string Unreadable(const std::string& path) {
        return Rows(path, UnreadablePhotoReport(EIO, kNoCameraModel));
    }

    std::string BodiesJson() const {
        std::string out;
        AppendJsonBodies(out, SortedByName(m_bodies.Rows()));
        return out;
    }
    std::string BodiesCsv() const {
        std::string out;
        AppendCsvBodies(out, SortedByName(m_bodies.Rows()));
        return out;
    }
    // One line per body: its name and the points of its chart.
    std::string BodiesChart() const {
        std::string out;
        AppendChartBodies(out, SortedByName(m_bodies.Rows()));
        return out;
    }
    void Clear() { m_bodies = BodyHistory(); }

private:
    emscripten::val Attempt() {
        m_photo.Rewind();
        PhotoFileReport photo = ReportPhoto(m_photo, kNoCameraModel);
        if (const std::optional<ByteRange>& asked = m_photo.Asked()) {
            emscripten::val range = emscripten::val::object();
            range.set("offset", double(asked->offset));
            range.set("length", double(asked->length));
            return range;
        }
        m_rows = Rows(m_path, photo);
        m_photo = HandedOverPhoto();  // its bytes are not kept
        return emscripten::val::null();
    }

    std::string Rows(const std::string& path, const PhotoFileReport& photo) {
        if (photo.outcome != PhotoFileReport::Outcome::Unreadable) {
            std::string record;
            AppendBodyPhotoRecord(record, path, photo.exif);
            for (const BodyPhoto& body : BodyPhotosOfRecords(record)) m_bodies.Add(body);
        }
        std::string out;
        AppendJsonReport(out, path, photo);
        out += '\0';
        AppendCsvReport(out, path, photo);
        out += '\0';
        if (photo.outcome == PhotoFileReport::Outcome::NotAPhoto) out += "not-a-photo";
        return out;
    }

    BodyHistory m_bodies;
    std::string m_path;       // of the photo being read in turns
    HandedOverPhoto m_photo;  // its bytes so far
    std::string m_rows;       // its rows, once read
};

// In a folder, only the files named like photos are read, as the report
// tool reads a folder.
bool IsPhotoName(const std::string& name) {
    return HasPhotoExtension(name);
}

std::string CsvHeader() {
    std::string out;
    AppendCsvHeader(out);
    return out;
}

EMSCRIPTEN_BINDINGS(obturon3_core) {
    emscripten::class_<PageReader>("PageReader")
        .constructor<>()
        .function("read", &PageReader::Read)
        .function("begin", &PageReader::Begin)
        .function("more", &PageReader::More)
        .function("rows", &PageReader::TakeRows)
        .function("unreadable", &PageReader::Unreadable)
        .function("bodiesJson", &PageReader::BodiesJson)
        .function("bodiesCsv", &PageReader::BodiesCsv)
        .function("bodiesChart", &PageReader::BodiesChart)
        .function("clear", &PageReader::Clear);
    emscripten::function("csvHeader", &CsvHeader);
    emscripten::function("isPhotoName", &IsPhotoName);
}
