#pragma once

#include <atomic>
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
    // Named by the user with a photo's name: not looked up beforehand, to
    // spare a system call per photo; should it turn out to be a folder when
    // read, its photos are read in its place.
    bool mayBeFolder = false;
};

// Turns the paths of the command line into the files to read, in order: a
// file stays as given; a folder gives its photos (.jpg, .jpeg and the raw
// files' .nef, .nrw, .pef, .cr2, .cr3, .dng, .arw, .sr2, .orf, .rw2, .raf, and
// .heic, .heif, .hif, in any case, regular files only: a FIFO or a device is
// never opened) in name order, and with `recursive` those of its sub-folders
// too, each folder listed once however links lead back to it; "-" reads
// further paths from `input`, one a line. Folders are walked without
// recursion, so that a tree of any depth never exhausts the stack.
class PhotoPaths {
public:
    PhotoPaths(bool recursive, std::FILE* input) : m_recursive(recursive), m_input(input) {}

    void Add(const std::string& argument);
    // The photos of `folder` (and with `recursive` of its sub-folders).
    void AddFolder(const std::string& folder);
    std::vector<PhotoPath>& Paths() { return m_paths; }
    // Makes a walk under way end early, with the photos found so far, once
    // `*stop` is true (set from another thread).
    void SetStop(const std::atomic<bool>* stop) { m_stop = stop; }
    // The numbers (from 1) of the input lines holding a NUL byte: no path
    // can, so such a line is not read at all.
    const std::vector<std::size_t>& LinesWithNul() const { return m_linesWithNul; }

private:
    // A folder being walked: its entries (name, type) in name order.
    struct Listing {
        std::string folder;
        std::vector<std::pair<std::string, unsigned char>> entries;
        std::size_t next = 0;
    };

    void AddPath(const std::string& path);
    void AddLinesOfInput();
    void AddLine(const std::string& line, std::size_t number);
    // Lists `folder`; false when there is nothing to walk: listed already,
    // or it could not be (its error is then added in its place).
    bool List(const std::string& folder, Listing& listing);
    bool Stopped() const { return m_stop && m_stop->load(std::memory_order_relaxed); }

    bool m_recursive;
    std::FILE* m_input;
    const std::atomic<bool>* m_stop = nullptr;
    bool m_inputRead = false;
    std::vector<PhotoPath> m_paths;
    std::vector<std::size_t> m_linesWithNul;
    std::set<std::pair<unsigned long, unsigned long>> m_foldersSeen;  // device, inode
};
