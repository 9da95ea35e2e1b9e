#include "PhotoFileNames.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

bool HasPhotoExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || name[dot - 1] == '/') return false;
    std::string extension(name.substr(dot + 1));
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    static constexpr std::string_view kExtensions[] = {"jpg", "jpeg", "nef",  "nrw", "pef", "cr2",
                                                       "cr3", "dng",  "arw",  "sr2", "orf", "rw2",
                                                       "raf", "heic", "heif", "hif"};
    return std::find(std::begin(kExtensions), std::end(kExtensions), extension) !=
           std::end(kExtensions);
}
