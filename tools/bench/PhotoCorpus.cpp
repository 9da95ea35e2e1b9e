// photo-corpus DIR COUNT: writes COUNT photo files shaped like those of Nikon
// D2X, D2Hs and D200 cameras into DIR (p00000.jpg, p00001.jpg, ...), for the
// report speed benchmark: a JPEG start with a real EXIF structure (IFD0, Exif
// IFD, a Nikon maker note with its serial number and shutter count), mostly 4
// to 8 KB; one in twenty is over 64 KB, and one in fifty carries a 6 KB
// segment before its EXIF, which then lies past the first 4000 bytes.
// photo-corpus DIR COUNT BODIES: the same from BODIES camera bodies (serials
// taken in turn), the photos' dates spread over a year, for the benchmark of
// the report of bodies.
// photo-corpus --seeds DIR: writes the fuzz seeds of the EXIF parse instead
// (the new-maker files below among them).
// photo-corpus --new-makers DIR: writes a Sony JPEG, ARW and HIF, a Nikon Z
// NEF and HEIF, an OM System ORF and a Sigma JPEG file, for the benchmark's
// mixed set.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ExifBuilder.h"

namespace {

using exifbuild::Builder;
using exifbuild::Bytes;
using exifbuild::MakerNoteLayout;
using exifbuild::Tag;

const char* const kModels[] = {"NIKON D2X", "NIKON D2Hs", "NIKON D200"};

// Maker note entries besides the serial and the count: their values stay free
// of the byte 0xA7, which the fixed-position reading takes as its marker.
std::vector<Tag> MakerNoteTags(const Builder& b, unsigned index, bool withOthers, unsigned serial) {
    std::vector<Tag> tags = {b.Text(0x0002, "0210"), b.Text(0x0004, "FINE   "),
                             b.Text(0x001D, std::to_string(3000000 + serial))};
    if (withOthers) {
        for (std::uint16_t tag = 0x0080; tag < 0x0098; ++tag) {
            tags.push_back(b.Text(tag, "VALUE " + std::to_string(tag) + " " +
                                           std::string(16 + (index + tag) % 48, 'v')));
        }
    }
    tags.push_back(b.Long(0x00A7, 1 + (index * 7) % 90000));
    return tags;
}

// "2006:MM:DD 08:57:59": with `bodies` 0 the 14th of one of nine months,
// else a day of the year in the order of the photos.
std::string DateTaken(unsigned index, unsigned count, unsigned bodies) {
    char text[32];
    const unsigned day = bodies == 0 ? 13 : index / std::max(1u, count / 336) % 336;
    const unsigned month = bodies == 0 ? index % 9 : day / 28;
    std::snprintf(text, sizeof text, "2006:%02u:%02u 08:57:59", 1 + month, 1 + day % 28);
    return text;
}

// `bodies` 0: each photo from a body of its own.
Bytes Photo(unsigned index, bool bigEndian, MakerNoteLayout layout, bool withOthers,
            unsigned count = 1, unsigned bodies = 0) {
    const Builder b(bigEndian);
    const std::string model = kModels[index % 3];
    const unsigned serial = bodies == 0 ? index : index % bodies;
    const Bytes tiff = b.Tiff(
        {b.Text(0x010F, "NIKON CORPORATION"), b.Text(0x0110, model), b.Text(0x0131, "Ver.1.00 ")},
        std::vector<Tag>{b.Text(0x9003, DateTaken(index, count, bodies))},
        MakerNoteTags(b, index, withOthers, serial), layout);
    const bool large = index % 20 == 7;
    const bool late = index % 50 == 13;
    const std::size_t target = large ? 70000 + index % 4096 : 4096 + (index * 2654435761u) % 4096;
    const Bytes before = late ? Builder::Segment(0xE2, 6000) : Bytes{};
    const std::size_t headSize = 2 + before.size() + 10 + tiff.size() + 4 + 2;
    return Builder::Jpeg(tiff, before, target > headSize ? target - headSize : 16);
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::perror(path.c_str());
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// Files of the makers and containers read besides Nikon's JPEG: a Sony JPEG,
// ARW and HIF, a Nikon Z NEF and HEIF, an OM System ORF and a Sigma JPEG,
// each about 6 KB.
std::vector<std::pair<const char*, Bytes>> NewMakerFiles() {
    const Builder b(false);
    const auto tiff = [&](const char* make, const char* model, std::vector<Tag> note,
                          MakerNoteLayout layout) {
        return b.Tiff({b.Text(0x010F, make), b.Text(0x0110, model)},
                      std::vector<Tag>{b.Text(0x9003, "2024:05:06 07:08:09")}, note, layout);
    };
    const Bytes sony = tiff("SONY", "ILCE-7M3",
                            {b.SonyBlock({{0x3A, Builder::Little32(23456)},
                                          {0x52, Builder::Little32(23450)},
                                          {0x19F, Builder::Little32(23456)},
                                          {0x88, {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F}}})},
                            MakerNoteLayout::SonyDsc);
    const Bytes z9 = tiff("NIKON CORPORATION", "NIKON Z 9",
                          {b.Text(0x001D, "6001234"), b.Long(0x0037, 1034), b.Long(0x00A7, 120034)},
                          MakerNoteLayout::OwnHeader);
    const auto padded = [](Bytes bytes) {
        bytes.resize(std::max<std::size_t>(bytes.size(), 6144), 0x3C);
        return bytes;
    };
    const Bytes om1 = tiff("OM Digital Solutions", "OM-1", {b.Text(0x0101, "BHP212345")},
                           MakerNoteLayout::OmSystem);
    const Bytes sigma =
        tiff("SIGMA", "SIGMA fp", {b.Text(0x0002, "93012345")}, MakerNoteLayout::Sigma);
    return {{"sony.jpg", Builder::Jpeg(sony, {}, 5000)},
            {"sony.arw", padded(sony)},
            {"sony.hif", padded(Builder::Heif(sony))},
            {"z9.nef", padded(z9)},
            {"z9.heic", padded(Builder::Heif(z9))},
            {"om1.orf", padded(om1)},
            {"sigma.jpg", Builder::Jpeg(sigma, {}, 5000)}};
}

// Each file under its own name, or as a seed ("sony-hif": the seeds' names
// carry no extension).
int WriteNewMakerFiles(const std::string& folder, bool asSeeds) {
    for (const auto& [name, bytes] : NewMakerFiles()) {
        std::string fileName = name;
        if (asSeeds) std::replace(fileName.begin(), fileName.end(), '.', '-');
        if (!WriteFile(folder + "/" + fileName, bytes)) return 1;
    }
    return 0;
}

int WriteSeeds(const std::string& folder) {
    const Builder big(true);
    const Builder little(false);
    const struct {
        const char* name;
        Bytes bytes;
    } seeds[] = {
        {"jpeg-own-header-be", Photo(1, true, MakerNoteLayout::OwnHeader, false)},
        {"jpeg-own-header-le", Photo(2, false, MakerNoteLayout::OwnHeader, false)},
        {"jpeg-nikon-one", Photo(3, true, MakerNoteLayout::NikonOne, false)},
        {"jpeg-bare", Photo(4, false, MakerNoteLayout::Bare, false)},
        {"jpeg-late-exif", Photo(13, true, MakerNoteLayout::OwnHeader, false)},
        {"nef-le",
         little.Tiff({little.Text(0x010F, "NIKON CORPORATION"), little.Text(0x0110, "NIKON D200")},
                     std::vector<Tag>{little.Text(0x9003, "2006:01:01 00:00:00")},
                     std::vector<Tag>{little.Long(0x00A7, 4242), little.Text(0x001D, "4012345")})},
        {"tiff-no-exif-be", big.Tiff({big.Text(0x010F, "NIKON"), big.Short(0x0112, 1)})},
    };
    for (const auto& seed : seeds) {
        if (!WriteFile(folder + "/" + seed.name, seed.bytes)) return 1;
    }
    return WriteNewMakerFiles(folder, true);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--seeds") {
        return WriteSeeds(argv[2]);
    }
    if (argc == 3 && std::string(argv[1]) == "--new-makers") {
        return WriteNewMakerFiles(argv[2], false);
    }
    if (argc != 3 && argc != 4) {
        std::fputs(
            "usage: photo-corpus DIR COUNT [BODIES] | photo-corpus --seeds DIR | "
            "photo-corpus --new-makers DIR\n",
            stderr);
        return 2;
    }
    const std::string folder = argv[1];
    const unsigned count = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
    const unsigned bodies =
        argc == 4 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 0;
    for (unsigned index = 0; index < count; ++index) {
        char name[32];
        std::snprintf(name, sizeof name, "/p%05u.jpg", index);
        if (!WriteFile(folder + name,
                       Photo(index, true, MakerNoteLayout::OwnHeader, true, count, bodies))) {
            return 1;
        }
    }
    return 0;
}
