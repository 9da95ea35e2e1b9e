/*
 * Writes body photos to a flat text and reads them back. A record is eight fields in a fixed order
 * with nothing between records, so AppendBodyPhotoRecord and BodyPhotosOfRecords must change
 * together. The reader expects whole records as the writer makes them.
 */
#include "BodyPhotoRecords.h"

#include <charconv>

namespace {

// A record field: a presence byte ('-' absent, '+' present), then for a
// present one its length in decimal, a colon and its bytes.
void AppendField(std::string& out, const std::optional<std::string_view>& text) {
    // The presence byte keeps an absent field apart from an empty one: absent is "-", empty is
    // "+0:", and "D70" is "+3:D70".
    if (!text) {
        out += '-';
        return;
    }
    out += '+';
    out += std::to_string(text->size());
    out += ':';
    out += *text;
}

// The view points into the given string, which must outlive it.
std::optional<std::string_view> OptionalView(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return std::string_view(*text);
}

// Reads the field at `at` and moves past it.
std::optional<std::string> ReadField(std::string_view records, std::size_t& at) {
    if (records[at++] == '-') return std::nullopt;
    // The first colon ends the length. Colons inside the text, as in a date, do no harm because
    // the text is cut by its length.
    const std::size_t colon = records.find(':', at);
    std::size_t length = 0;
    std::from_chars(records.data() + at, records.data() + colon, length);
    std::string text(records.substr(colon + 1, length));
    at = colon + 1 + length;
    return text;
}

}  // namespace

void AppendBodyPhotoRecord(std::string& out, const BodyPhoto& photo) {
    AppendField(out, photo.path);
    AppendField(out, OptionalView(photo.make));
    AppendField(out, OptionalView(photo.model));
    AppendField(out, OptionalView(photo.serialNumber));
    AppendField(out, OptionalView(photo.internalSerialNumber));
    AppendField(out, OptionalView(photo.dateTimeOriginal));
    for (const std::optional<std::uint32_t>& count :
         {photo.shutterCount, photo.mechanicalShutterCount}) {
        // The digits live in a temporary, which lasts until AppendField has copied them.
        AppendField(out, count ? std::optional<std::string>(std::to_string(*count)) : std::nullopt);
    }
}

std::vector<BodyPhoto> BodyPhotosOfRecords(std::string_view records) {
    std::vector<BodyPhoto> photos;
    std::size_t at = 0;
    // Each pass consumes one record, so the position lands on the next record's first byte, or on
    // the end.
    while (at < records.size()) {
        BodyPhoto photo;
        photo.path = ReadField(records, at).value_or(std::string());
        photo.make = ReadField(records, at);
        photo.model = ReadField(records, at);
        photo.serialNumber = ReadField(records, at);
        photo.internalSerialNumber = ReadField(records, at);
        photo.dateTimeOriginal = ReadField(records, at);
        for (std::optional<std::uint32_t>* count :
             {&photo.shutterCount, &photo.mechanicalShutterCount}) {
            if (const std::optional<std::string> text = ReadField(records, at)) {
                std::uint32_t value = 0;
                std::from_chars(text->data(), text->data() + text->size(), value);
                *count = value;
            }
        }
        photos.push_back(std::move(photo));
    }
    return photos;
}
