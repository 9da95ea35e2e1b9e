/*
 * Makes the copy in the constructor and reports failure through the stored error rather than by
 * throwing on a failed copy. The path is set only after every step has succeeded, so a non-empty
 * path means a complete copy with its mode set.
 */
#include "ReachableProgram.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

ReachableProgram::ReachableProgram(const std::string& program) {
    std::string folder = "/tmp/obturon3-program-XXXXXX";
    // mkdtemp creates the folder with mode 700, hence the chmod that lets other users in.
    if (::mkdtemp(folder.data()) == nullptr || ::chmod(folder.c_str(), 0755) != 0) {
        m_error = "cannot make a folder under /tmp that every user can enter";
        return;
    }
    m_folder = folder;
    const fs::path copy = fs::path(folder) / fs::path(program).filename();
    std::error_code error;
    fs::copy_file(program, copy, error);
    if (!error) fs::permissions(copy, fs::perms(0755), error);
    if (error) {
        m_error = "cannot copy " + program + " to " + folder + ": " + error.message();
        return;
    }
    m_path = copy;
}

ReachableProgram::~ReachableProgram() {
    std::error_code ignored;
    if (!m_folder.empty()) fs::remove_all(m_folder, ignored);
}
