// The page's reading core, compiled to WebAssembly: a photo's bytes in, the
// report tool's JSON line and CSV row out, and the bodies of the photos read
// in the report tool's formats. The core reads no file: the page's worker
// hands it the bytes it holds of a photo, and where the reading needs bytes it
// was not given, the core says which (an offset and a length) and is asked
// again once the worker has them. It keeps nothing from one photo to the next.
#include <emscripten/bind.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BodyFormats.h"
#include "BodyHistory.h"
#include "BodyPhotoRecords.h"
#include "BodyTable.h"
#include "CameraBodies.h"
#include "PhotoFileNames.h"
#include "PhotoFileReport.h"
#include "PhotoReportFields.h"
#include "PhotoSource.h"
#include "SharedState.h"
#include "TextEscaping.h"

namespace {

// The bytes of one photo the worker handed over: ranges of the file, which
// the reading reads from its first byte on. A read reaching bytes not handed
// over (and not past the file's end) fails and records what it needed.
class HandedBytes : public PhotoSource {
public:
    struct Range {
        std::uint64_t offset = 0;
        std::unique_ptr<std::uint8_t[]> bytes;  // left unset until the worker writes them
        std::size_t size = 0;
    };

    // Room for `length` bytes at `offset`, for the worker to write into.
    std::span<std::uint8_t> Room(std::uint64_t offset, std::size_t length) {
        m_ranges.push_back(
            {offset, std::unique_ptr<std::uint8_t[]>(new std::uint8_t[length]), length});
        return {m_ranges.back().bytes.get(), length};
    }
    void Restart(std::uint64_t fileSize) {
        m_fileSize = fileSize;
        m_position = 0;
        m_needed = false;
        m_lastError = 0;
    }
    void Forget() { m_ranges.clear(); }

    std::ptrdiff_t Read(std::uint8_t* destination, std::size_t count) override {
        std::size_t delivered = 0;
        while (delivered < count && m_position < m_fileSize) {
            const Range* range = RangeAt(m_position);
            if (!range) {
                // The first bytes missing are asked for: the reading goes
                // the same way again once they are handed over.
                if (!m_needed) {
                    m_needed = true;
                    m_neededOffset = m_position;
                    m_neededLength =
                        std::min<std::uint64_t>(count - delivered, m_fileSize - m_position);
                }
                m_lastError = EAGAIN;
                return -1;
            }
            const std::size_t from = std::size_t(m_position - range->offset);
            const std::size_t take = std::min(count - delivered, range->size - from);
            std::copy_n(range->bytes.get() + from, take, destination + delivered);
            delivered += take;
            m_position += take;
        }
        return std::ptrdiff_t(delivered);
    }
    // Reads at `offset` without moving where Read() goes on from, with the
    // same record of bytes not handed over: what a reading of metadata far
    // into the file asks for.
    std::ptrdiff_t ReadAt(std::uint64_t offset, std::uint8_t* destination,
                          std::size_t count) override {
        const std::uint64_t position = m_position;
        m_position = offset;
        const std::ptrdiff_t delivered = Read(destination, count);
        m_position = position;
        return delivered;
    }

    int LastError() const override { return m_lastError; }

    bool Needed() const { return m_needed; }
    std::uint64_t NeededOffset() const { return m_neededOffset; }
    std::uint64_t NeededLength() const { return m_neededLength; }

private:
    const Range* RangeAt(std::uint64_t position) const {
        for (const Range& range : m_ranges) {
            if (position >= range.offset && position - range.offset < range.size) {
                return &range;
            }
        }
        return nullptr;
    }

    std::vector<Range> m_ranges;
    std::uint64_t m_fileSize = 0;
    std::uint64_t m_position = 0;
    bool m_needed = false;
    std::uint64_t m_neededOffset = 0;
    std::uint64_t m_neededLength = 0;
    int m_lastError = 0;
};

// The bytes of `text` in hex: the records pass through the page's script,
// whose strings would change bytes that are not UTF-8.
std::string HexOf(const std::string& text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 2);
    for (const unsigned char byte : text) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

std::string BytesOfHex(const std::string& hex) {
    const auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
        out += char(digit(hex[at]) << 4 | digit(hex[at + 1]));
    }
    return out;
}

bool StartsWithNoCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size()) return false;
    for (std::size_t at = 0; at < start.size(); ++at) {
        if (std::tolower(static_cast<unsigned char>(text[at])) !=
            std::tolower(static_cast<unsigned char>(start[at]))) {
            return false;
        }
    }
    return true;
}

// What the photo's result card says beside the report's fields, as a JSON
// object: the maker's name as people write it, the body's name (the model
// after the maker's name, "NIKON D300S" written "Nikon D300S"), and where the
// maker keeps the count when the photo gives none ("in-camera",
// "not-published", or nothing).
std::string CardOf(const ExifFields& exif) {
    const auto quoted = [](std::string& out, std::string_view text) {
        out += '"';
        AppendJsonText(out, text);
        out += '"';
    };
    const CameraMaker* maker = exif.make ? CameraMakerOf(*exif.make) : nullptr;
    std::string out = "{\"maker\":";
    if (maker) {
        quoted(out, maker->name);
    } else if (exif.make) {
        quoted(out, *exif.make);
    } else {
        out += "null";
    }
    out += ",\"body\":";
    if (exif.model) {
        std::string body = *exif.model;
        if (maker && StartsWithNoCase(body, maker->name)) {
            body = std::string(maker->name) + body.substr(maker->name.size());
        } else if (maker) {
            body = std::string(maker->name) + ' ' + body;
        }
        quoted(out, body);
    } else {
        out += "null";
    }
    out += ",\"place\":\"";
    if (exif.make && !exif.shutterCount) {
        const std::optional<CountPlace> place = CountPlaceOf(*exif.make, exif.model.value_or(""));
        if (place == CountPlace::InCamera) out += "in-camera";
        if (place == CountPlace::NotPublished) out += "not-published";
    }
    out += "\"}";
    return out;
}

// A photo's rows: the JSON line, the CSV row, "not-a-photo" for a file that
// is not a photo this program reads (else nothing), the photo's record for
// the bodies in hex (nothing for an unreadable file) and what its result card
// says (CardOf), separated by NULs.
std::string Rows(const std::string& path, const PhotoFileReport& photo) {
    std::string out;
    out.reserve(2048);
    AppendJsonReport(out, path, photo);
    out += '\0';
    AppendCsvReport(out, path, photo);
    out += '\0';
    if (photo.outcome == PhotoFileReport::Outcome::NotAPhoto) out += "not-a-photo";
    out += '\0';
    if (photo.outcome != PhotoFileReport::Outcome::Unreadable) {
        std::string record;
        AppendBodyPhotoRecord(record, BodyPhotoOf(path, photo.exif));
        out += HexOf(record);
    }
    out += '\0';
    out += CardOf(photo.exif);
    return out;
}

}  // namespace

// Reads the page's photos one at a time.
class PageReader {
public:
    // Room for `length` bytes of the photo at `offset`: a view of the core's
    // own memory, for the worker to write the bytes into (valid until the
    // next call into the core).
    emscripten::val Room(double offset, double length) {
        const std::span<std::uint8_t> room =
            m_bytes.Room(std::uint64_t(offset), std::size_t(length));
        return emscripten::val(emscripten::typed_memory_view(room.size(), room.data()));
    }

    // Reads the photo of `fileSize` bytes from the bytes handed over so far;
    // `path` is the name the rows show. Its answer (Answer) is its rows (see
    // Rows), or "need", the offset and the length of the bytes the reading
    // needs further, separated by NULs: they are handed over and Read asked
    // again.
    void Read(const std::string& path, double fileSize) {
        m_bytes.Restart(std::uint64_t(fileSize));
        const PhotoFileReport photo = ReportPhoto(m_bytes, kNoCameraModel);
        if (m_bytes.Needed()) {
            m_answer = "need" + std::string(1, '\0') + std::to_string(m_bytes.NeededOffset()) +
                       '\0' + std::to_string(m_bytes.NeededLength());
            return;
        }
        m_bytes.Forget();
        m_answer = Rows(path, photo);
    }

    // The rows of a file the browser could not read, as the answer.
    void Unreadable(const std::string& path) {
        m_bytes.Forget();
        m_answer = Rows(path, UnreadablePhotoReport(EIO, kNoCameraModel));
    }

    // The last answer's UTF-8 bytes: a view of the core's memory (valid until
    // the next call into the core), which the worker decodes at once. Handed
    // so rather than as a string, which the bindings would decode a byte at
    // a time in the script.
    emscripten::val Answer() const {
        return emscripten::val(emscripten::typed_memory_view(
            m_answer.size(), reinterpret_cast<const std::uint8_t*>(m_answer.data())));
    }

    // Lets go of the bytes handed over, as before the next photo.
    void Forget() { m_bytes.Forget(); }

private:
    HandedBytes m_bytes;
    std::string m_answer;
};

// The bodies of the photos whose records (the fourth part of their rows) are
// given one after the other: their JSON lines, CSV rows, one line per body
// with its name and the points of its chart, and one line per body with what
// its result card says (CardOf), separated by NULs.
std::string Bodies(const std::string& records) {
    BodyHistory history;
    for (const BodyPhoto& body : BodyPhotosOfRecords(BytesOfHex(records))) history.Add(body);
    const auto rows = SortedByName(history.Rows());
    std::string out;
    AppendJsonBodies(out, rows);
    out += '\0';
    AppendCsvBodies(out, rows);
    out += '\0';
    AppendChartBodies(out, rows);
    out += '\0';
    for (const BodyRow& row : rows) {
        ExifFields exif;
        exif.make = row.make;
        exif.model = row.model;
        exif.shutterCount = row.highestCount;
        out += CardOf(exif);
        out += '\n';
    }
    return out;
}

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
        .function("room", &PageReader::Room)
        .function("read", &PageReader::Read)
        .function("unreadable", &PageReader::Unreadable)
        .function("answer", &PageReader::Answer)
        .function("forget", &PageReader::Forget);
    emscripten::function("bodies", &Bodies);
    emscripten::function("csvHeader", &CsvHeader);
    emscripten::function("isPhotoName", &IsPhotoName);
}
