#pragma once

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

// One path to read, with the errno value of a folder that could not be
// listed (0 for a file to read).
struct PhotoPath {
    std::string path;
    int error = 0;
};

// Turns the paths of the command line into the files to read, in order: a
// file stays as given; a folder gives its photos (.jpg, .jpeg, .nef, .nrw in
// any case) in name order, and with `recursive` those of its sub-folders too,
// each folder listed once however links lead back to it; "-" reads further
// paths from `input`, one a line.
class PhotoPaths {
public:
    PhotoPaths(bool recursive, std::FILE* input) : m_recursive(recursive), m_input(input) {}

    void Add(const std::string& argument);
    std::vector<PhotoPath>& Paths() { return m_paths; }

private:
    void AddPath(const std::string& path);
    void AddLinesOfInput();
    void AddFolder(const std::string& folder);

    bool m_recursive;
    std::FILE* m_input;
    bool m_inputRead = false;
    std::vector<PhotoPath> m_paths;
    std::set<std::pair<unsigned long, unsigned long>> m_foldersSeen;  // device, inode
};
