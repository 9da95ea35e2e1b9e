/*
 * Gives a test its own folder on disk for as long as the object lives. The constructor creates it
 * or throws, and the destructor deletes it, so paths handed out must not be used after that.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// A private folder under the system's temporary folder, removed with all it holds.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the six X in place with a unique ending, so it needs a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "obturon3-test-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        m_path = pattern;
    }
    ~TempFolder() {
        // With an error code, remove_all reports a failed deletion without throwing, which a
        // destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string PathOf(std::string_view name) const { return m_path / name; }

    std::string Write(std::string_view name, std::string_view bytes) const {
        const std::string path = PathOf(name);
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return path;
    }

private:
    std::filesystem::path m_path;
};
