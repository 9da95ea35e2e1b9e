#pragma once

#include <QString>

#include "CException.h"

// A failure to open or read a file: its cause, the operating system's errno
// value and the full path of the file. what() is the French message the user
// sees ("Impossible de trouver /chemin/photo.jpg.").
class CFileException : public CException {
public:
    enum Cause {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
        isDirectory = 15,
        wouldBlock = 16,
    };

    CFileException(int cause = none, int osError = 0, const QString& fileName = {});

    // The cause that an errno value stands for (genericException when none fits).
    static int OsErrorToCause(int osError);

    // The message for this cause and file, or an empty text when the cause has
    // no message of its own (none, genericException): callers then use theirs.
    QString GetErrorMessage() const;

    int m_cause;
    int m_lOsError;
    QString m_strFileName;
};

// Throws a CFileException.
[[noreturn]] void AfxThrowFileException(int cause, int osError = 0, const QString& fileName = {});
