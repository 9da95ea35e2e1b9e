#include "PrivateRuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// What Qt asks of a runtime folder: a folder, not a link, of this user's,
// that only this user may enter.
bool IsUsableRuntimeFolder(const char* path) {
    struct stat status {};
    return path != nullptr && *path != '\0' && ::lstat(path, &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           (status.st_mode & 07777) == 0700;
}

}  // namespace

PrivateRuntimeFolder::PrivateRuntimeFolder() {
    if (IsUsableRuntimeFolder(std::getenv("XDG_RUNTIME_DIR"))) return;
    const char* temporary = std::getenv("TMPDIR");
    std::string name = temporary != nullptr && *temporary == '/' ? temporary : "/tmp";
    name += "/obturon3-chart-XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) return;  // Qt then does as it does
    m_made = name;
    ::setenv("XDG_RUNTIME_DIR", m_made.c_str(), 1);
}

PrivateRuntimeFolder::~PrivateRuntimeFolder() {
    if (m_made.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_made, ignored);
}
