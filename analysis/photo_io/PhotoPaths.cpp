#include "PhotoPaths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string_view>

#include "PhotoFileNames.h"

namespace {

bool IsFolder(const std::string& path, struct stat& status) {
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Whether an entry met in a folder walk is read: a regular file (through a
// link), or a link that leads nowhere, whose error is then told. A FIFO, a
// socket or a device is never opened, as some devices act when opened. The
// listing's type spares a stat for plain files.
bool IsReadEntry(const std::string& path, unsigned char type, struct stat& status) {
    if (type == DT_REG) return true;
    if (type != DT_LNK && type != DT_UNKNOWN) return false;
    return ::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode);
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
    std::size_t number = 1;
    for (int c; (c = std::getc(m_input)) != EOF;) {
        if (c != '\n') {
            line += char(c);
            continue;
        }
        AddLine(line, number++);
        line.clear();
    }
    AddLine(line, number);
}

void PhotoPaths::AddLine(const std::string& line, std::size_t number) {
    if (line.find('\0') != std::string::npos) {
        // The system would read the name up to the NUL: another file.
        m_linesWithNul.push_back(number);
    } else if (!line.empty()) {
        AddPath(line);
    }
}

bool PhotoPaths::List(const std::string& folder, Listing& listing) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        m_paths.push_back(PhotoPath{folder, errno});
        return false;
    }
    const std::pair<unsigned long, unsigned long> identity(status.st_dev, status.st_ino);
    if (!m_foldersSeen.insert(identity).second) {
        return false;  // reached again through a link: listed once already
    }
    DIR* folderStream = ::opendir(folder.c_str());
    if (folderStream == nullptr) {
        m_paths.push_back(PhotoPath{folder, errno});
        return false;
    }
    listing.folder = folder;
    while (const dirent* entry = ::readdir(folderStream)) {
        if (Stopped()) break;  // a folder of many thousand photos takes a while
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") listing.entries.emplace_back(name, entry->d_type);
    }
    ::closedir(folderStream);
    std::sort(listing.entries.begin(), listing.entries.end());
    return true;
}

void PhotoPaths::AddFolder(const std::string& folder) {
    // The folders entered and not yet done, the innermost last: a sub-folder
    // is walked in its place among its folder's entries.
    std::vector<Listing> walk(1);
    if (!List(folder, walk.back())) return;
    while (!walk.empty() && !Stopped()) {
        Listing& listing = walk.back();
        if (listing.next == listing.entries.size()) {
            walk.pop_back();
            continue;
        }
        const auto& [name, type] = listing.entries[listing.next++];
        const std::string path = Joined(listing.folder, name.c_str());
        struct stat entryStatus {};
        // The listing's type spares a stat for plain files and folders; a
        // link or an unknown type is looked up (a link to a folder is one).
        const bool folderEntry = type == DT_DIR || ((type == DT_LNK || type == DT_UNKNOWN) &&
                                                    IsFolder(path, entryStatus));
        if (folderEntry) {
            Listing inner;
            if (m_recursive && List(path, inner)) walk.push_back(std::move(inner));
        } else if (HasPhotoExtension(name) && IsReadEntry(path, type, entryStatus)) {
            m_paths.push_back(PhotoPath{path, 0});
        }
    }
}
