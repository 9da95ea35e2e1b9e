#include "PhotoStart.h"

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "ExifParser.h"
#include "PhotoLoader.h"

namespace {

// Bytes read at once when the EXIF lies past the first block: one read covers
// the usual cases (a large segment in front, a maker note further on).
constexpr std::size_t kExifReadStep = std::size_t(64) << 10;

// The least read at an offset far into the file: a directory and the values
// it points to, or a HEIF meta box, usually lie together.
constexpr std::size_t kFarReadStep = std::size_t(64) << 10;

// The pieces read far into a file, never overlapping: a range that meets
// pieces already read is read again whole with them, as one piece.
class FarPieces {
public:
    std::span<const FarPiece> Pieces() const { return m_pieces; }
    std::size_t BytesRead() const { return m_bytesRead; }

    // Reads `range` (at least kFarReadStep bytes from its offset, within
    // what is left of kFarReadBudget). Returns the errno value of a failed
    // read, kMetadataTooFar when the budget cannot hold it, else 0; `ended`
    // tells whether the file ends before the range does.
    int Read(PhotoSource& source, ByteRange range, bool& ended) {
        std::uint64_t from = range.offset;
        std::uint64_t to = range.offset + std::max<std::uint64_t>(range.length, kFarReadStep);
        const std::uint64_t rangeEnd = range.offset + range.length;
        // The pieces it meets are read again with it.
        for (bool grew = true; grew;) {
            grew = false;
            for (const FarPiece& piece : m_pieces) {
                const std::uint64_t pieceEnd = piece.offset + piece.bytes.size();
                if (piece.offset < to && pieceEnd > from &&
                    (piece.offset < from || pieceEnd > to)) {
                    from = std::min(from, piece.offset);
                    to = std::max(to, pieceEnd);
                    grew = true;
                }
            }
        }
        const std::uint64_t left = kFarReadBudget - m_bytesRead;
        if (rangeEnd - from > left || m_pieces.size() >= kMostFarPieces) return kMetadataTooFar;
        to = std::min(to, from + left);
        // Every read takes some of the budget, so that the rounds end.
        if (to <= from) return kMetadataTooFar;
        const std::size_t want = std::size_t(to - from);
        std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[want]);  // left unset
        const std::ptrdiff_t got = source.ReadAt(from, bytes.get(), want);
        if (got < 0) return source.LastError();
        m_bytesRead += want;
        ended = from + std::uint64_t(got) < rangeEnd;
        // The pieces it met go; the new one, whole, takes their place.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_pieces.size(); ++i) {
            const std::uint64_t pieceEnd = m_pieces[i].offset + m_pieces[i].bytes.size();
            if (m_pieces[i].offset >= from && pieceEnd <= to) continue;
            m_pieces[kept] = m_pieces[i];
            m_storage[kept] = std::move(m_storage[i]);
            ++kept;
        }
        m_pieces.resize(kept);
        m_storage.resize(kept);
        m_pieces.push_back(FarPiece{from, std::span(bytes.get(), std::size_t(got))});
        m_storage.push_back(std::move(bytes));
        return 0;
    }

private:
    static constexpr std::size_t kMostFarPieces = 32;
    std::vector<FarPiece> m_pieces;
    std::vector<std::unique_ptr<std::uint8_t[]>> m_storage;
    std::size_t m_bytesRead = 0;
};

// Parses the EXIF of the first block; when it lies further, reads on from
// where the first read stopped, up to what the parse asks for (at most
// kExifReadCap from the first byte), and reads the ranges it asks for far
// into the file at their offsets, parsing again after each read. Returns
// the errno value of a failed read (or kMetadataTooFar), else 0; `fields`
// then holds what the bytes read before it say. `kind` tells what the bytes
// read are.
int ParseExifOf(PhotoSource& source, const PhotoBuffer& first, std::size_t length,
                ExifFields& fields, PhotoFileKind& kind) {
    const std::span<const std::uint8_t> firstBytes(first.data(), length);
    ExifParse parse = ParseExif(firstBytes);
    if ((parse.bytesNeeded <= length && !parse.rangeNeeded) || length < kPhotoReadSize) {
        kind = KindOfPhotoFile(firstBytes, length < kPhotoReadSize, parse);
        fields = std::move(parse.fields);
        return 0;  // all there, or the file ends inside the first block
    }
    // Bytes left as they are until read into: only what was read is parsed.
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t have = length;
    bool fileEnded = false;  // the start reaches the file's end
    bool farEnded = false;   // a range far into the file runs past its end
    FarPieces far;
    const auto start = [&] { return std::span(bytes ? bytes.get() : first.data(), have); };
    const auto stop = [&](int error) {
        kind = error == kMetadataTooFar
                   ? PhotoFileKind::MetadataTooFar
                   : KindOfPhotoFile(start(), fileEnded || farEnded || error != 0, parse);
        fields = std::move(parse.fields);  // what the bytes read so far say
        return error;
    };
    // Each round reads at least one step further, or one more range: the
    // cap and the budget end it.
    for (;;) {
        if (parse.bytesNeeded > have && !fileEnded && have < kExifReadCap) {
            const std::size_t want =
                std::min(kExifReadCap, std::max(parse.bytesNeeded, have + kExifReadStep));
            std::unique_ptr<std::uint8_t[]> larger(new std::uint8_t[want]);  // left unset
            std::copy_n(start().data(), have, larger.get());
            bytes = std::move(larger);
            const std::ptrdiff_t got = source.Read(bytes.get() + have, want - have);
            if (got < 0) return stop(source.LastError());
            have += std::size_t(got);
            fileEnded = have < want;
        } else if (parse.rangeNeeded && !fileEnded && !farEnded) {
            if (const int error = far.Read(source, *parse.rangeNeeded, farEnded); error != 0) {
                return stop(error);
            }
        } else {
            return stop(0);
        }
        parse = ParseExif(start(), far.Pieces());
    }
}

}  // namespace

namespace {

void ReadPhotoStartInto(PhotoSource& source, PhotoStart& start, ExifFields& exif) {
    const PhotoLoadResult loaded = LoadPhotoInto(source, start.buffer);
    if (!loaded.ok) {
        start.error = loaded.error;
        return;
    }
    start.length = loaded.length;
    start.laterReadError = ParseExifOf(source, start.buffer, loaded.length, exif, start.kind);
}

}  // namespace

PhotoStart ReadPhotoStart(PhotoSource& source) {
    PhotoStart start;
    ReadPhotoStartInto(source, start, start.exif);
    return start;
}

PhotoStart ReadPhotoStart(PhotoSource& source, ExifFields& exif) {
    PhotoStart start;
    ReadPhotoStartInto(source, start, exif);
    return start;
}
