#include "PhotoFileNames.h"

#include <algorithm>
#include <iterator>
#include <string>

bool HasPhotoExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || name[dot - 1] == '/') return false;
    static constexpr std::string_view kExtensions[] = {"jpg", "jpeg", "nef",  "nrw", "pef", "cr2",
                                                       "cr3", "dng",  "arw",  "sr2", "orf", "rw2",
                                                       "raf", "heic", "heif", "hif"};
    static constexpr std::size_t kLongest = 4;
    // Lowered in place, ASCII letters only (as in the "C" locale, whatever
    // the program's): no text made for every name of every folder.
    const std::string_view extension = name.substr(dot + 1);
    if (extension.size() > kLongest) return false;
    char lowered[kLongest];
    for (std::size_t i = 0; i < extension.size(); ++i) {
        const char c = extension[i];
        lowered[i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    const std::string_view lower(lowered, extension.size());
    return std::find(std::begin(kExtensions), std::end(kExtensions), lower) !=
           std::end(kExtensions);
}
