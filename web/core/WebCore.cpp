// The page's reading core, compiled to WebAssembly: a photo's first bytes in,
// the report tool's JSON line and CSV row out, and the bodies of the photos
// read so far in the report tool's formats. The page itself reads nothing.
#include <emscripten/bind.h>

#include <cerrno>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "BodyFormats.h"
#include "BodyHistory.h"
#include "BodyTable.h"
#include "PhotoFileNames.h"
#include "PhotoFileReport.h"
#include "PhotoReportFields.h"
#include "SharedState.h"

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
    std::string Rows(const std::string& path, const PhotoFileReport& photo) {
        if (photo.outcome != PhotoFileReport::Outcome::Unreadable) {
            m_bodies.Add(BodyPhotoOf(path, photo.exif));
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
        .function("unreadable", &PageReader::Unreadable)
        .function("bodiesJson", &PageReader::BodiesJson)
        .function("bodiesCsv", &PageReader::BodiesCsv)
        .function("bodiesChart", &PageReader::BodiesChart)
        .function("clear", &PageReader::Clear);
    emscripten::function("csvHeader", &CsvHeader);
    emscripten::function("isPhotoName", &IsPhotoName);
}
