/*
 * Builds the list of files to read by appending to m_paths in the order the arguments arrive. Add
 * sends a dash to the line reader and the rest to AddPath, which the line reader also uses for
 * each line. AddFolder lists one folder and calls itself for sub-folders. The set of folders seen
 * lasts across all arguments, so a folder given twice is listed once.
 */
#include "PhotoPaths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string_view>

namespace {

bool HasPhotoExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    // A name that is only a dot and letters, such as a/.nef, has no extension. A dot in a folder
    // name does no harm: a.jpg/b yields "jpg/b", which is not in the list.
    if (dot == std::string_view::npos || dot == 0 || name[dot - 1] == '/') return false;
    std::string extension(name.substr(dot + 1));
    // tolower is undefined for negative values, which a plain char may hold.
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    static constexpr std::string_view kExtensions[] = {
        "jpg", "jpeg", "nef", "nrw", "pef", "cr2", "cr3", "dng", "arw", "sr2", "orf", "rw2", "raf"};
    return std::find(std::begin(kExtensions), std::end(kExtensions), extension) !=
           std::end(kExtensions);
}

bool IsFolder(const std::string& path, struct stat& status) {
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string Joined(const std::string& folder, const char* name) {
    return folder.ends_with('/') ? folder + name : folder + '/' + name;
}

}  // namespace

void PhotoPaths::Add(const std::string& argument) {
    if (argument == "-") {
        AddLinesOfInput();
    } else {
        AddPath(argument);
    }
}

void PhotoPaths::AddPath(const std::string& path) {
    struct stat status {};
    if (HasPhotoExtension(path)) {
        m_paths.push_back(PhotoPath{path, 0, true});
    } else if (!path.empty() && IsFolder(path, status)) {
        AddFolder(path);
    } else {
        m_paths.push_back(PhotoPath{path, 0});  // read (or refused) as a photo
    }
}

void PhotoPaths::AddLinesOfInput() {
    if (m_inputRead) return;  // standard input holds one list only
    m_inputRead = true;
    std::string line;
    // The int keeps EOF apart from the byte 0xFF.
    for (int c; (c = std::getc(m_input)) != EOF;) {
        if (c != '\n') {
            line += char(c);
            continue;
        }
        if (!line.empty()) AddPath(line);
        line.clear();
    }
    // The last line may lack its newline.
    if (!line.empty()) AddPath(line);
}

void PhotoPaths::AddFolder(const std::string& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        m_paths.push_back(PhotoPath{folder, errno});
        return;
    }
    const std::pair<unsigned long, unsigned long> identity(status.st_dev, status.st_ino);
    // Device and inode identify the folder whatever path led to it, which also ends a recursion
    // through a link to a parent.
    if (!m_foldersSeen.insert(identity).second) {
        return;  // reached again through a link: listed once already
    }

    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        m_paths.push_back(PhotoPath{folder, errno});
        return;
    }
    // Names are copied because readdir may overwrite its entry on the next call.
    std::vector<std::pair<std::string, unsigned char>> entries;  // name, type
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") entries.emplace_back(name, entry->d_type);
    }
    ::closedir(listing);
    // The order of readdir is arbitrary. The listing is closed by now, so deep recursion does not
    // hold one descriptor per level.
    std::sort(entries.begin(), entries.end());

    for (const auto& [name, type] : entries) {
        const std::string path = Joined(folder, name.c_str());
        struct stat entryStatus {};
        // The listing's type spares a stat for plain files and folders; a
        // link or an unknown type is looked up (a link to a folder is one).
        const bool folderEntry = type == DT_DIR || ((type == DT_LNK || type == DT_UNKNOWN) &&
                                                    IsFolder(path, entryStatus));
        // Tested before the extension, so a sub-folder named x.jpg is not listed as a photo.
        if (folderEntry) {
            if (m_recursive) AddFolder(path);
        } else if (HasPhotoExtension(name)) {
            m_paths.push_back(PhotoPath{path, 0});
        }
    }
}
