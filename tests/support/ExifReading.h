#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

#include "ExifBuilder.h"
#include "ExifParser.h"

namespace exifbuild {

// Reads as a careful caller does: the first `first` bytes, then exactly what
// the parse asks for, as often as it asks (each round reaches one structure
// deeper); gives the rounds it took.
inline ExifParse ReadLikeACaller(const Bytes& file, std::size_t first, int& rounds) {
    std::size_t have = std::min(first, file.size());
    ExifParse parse = ParseExif(std::span(file.data(), have));
    rounds = 0;
    while (parse.bytesNeeded > have && have < file.size() && rounds < 30) {
        have = std::min(parse.bytesNeeded, file.size());
        parse = ParseExif(std::span(file.data(), have));
        ++rounds;
    }
    return parse;
}

}  // namespace exifbuild
