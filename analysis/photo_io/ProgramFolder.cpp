/*
 * Derives the running program's folder from a symbolic link, keeping the target up to its last
 * slash and refusing a relative or possibly truncated one.
 */
#include "ProgramFolder.h"

#include <unistd.h>

std::optional<std::string> ProgramFolder(const char* selfLink) {
    std::string self(4096, '\0');
    const ssize_t length = ::readlink(selfLink, self.data(), self.size());
    if (length <= 0 || std::size_t(length) >= self.size()) return std::nullopt;
    self.resize(std::size_t(length));
    const std::size_t slash = self.rfind('/');
    if (self.front() != '/' || slash == std::string::npos) return std::nullopt;
    return self.substr(0, slash + 1);
}
