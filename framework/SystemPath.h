#pragma once

#include <QString>

// Paths as the system resolves them. A path is made absolute and the links
// of its folders followed by the system itself (realpath), never by cleaning
// the text: in "lx/link/../p.jpg", where "lx/link" leads to "lx/real/sub",
// ".." is "lx/real", so the file is "lx/real/p.jpg", the one every other
// program opens, not "lx/p.jpg".
class SystemPath {
public:
    // `path` absolute, its folder resolved (no link, "." or ".." left in it)
    // and its last name kept as given: a link to a file is a file of its own.
    // When the folder cannot be resolved (it is missing or cannot be
    // searched), the path made absolute as it is.
    static QString Resolve(const QString& path);
};
