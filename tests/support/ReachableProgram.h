#pragma once

#include <string>

// A copy of a program that any user can run: the build tree may sit in a
// folder that only its owner can enter (a clone under /root, mode 700), so a
// test that runs the program as another user runs this copy, made in a new
// folder under /tmp (mode 755) and removed with it.
class ReachableProgram {
public:
    explicit ReachableProgram(const std::string& program);
    ~ReachableProgram();
    ReachableProgram(const ReachableProgram&) = delete;
    ReachableProgram& operator=(const ReachableProgram&) = delete;

    bool Valid() const { return !m_path.empty(); }
    // The copy, empty when it could not be made.
    const std::string& Path() const { return m_path; }
    // Why it could not be made.
    const std::string& Error() const { return m_error; }

private:
    std::string m_folder;
    std::string m_path;
    std::string m_error;
};
