/*
 * Maps errno values to causes and causes to string-table texts, and throws the result. The
 * constructor fixes the what() text once; GetErrorMessage builds its text from the public fields
 * as they are at the call, so changing those fields later alters only the latter.
 */
#include "CFileException.h"

#include <cerrno>

#include "AfxIds.h"
#include "CStringTable.h"
#include "NativeFileName.h"

CFileException::CFileException(int cause, int osError, const QString& fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {
    QString text = GetErrorMessage();
    if (text.isEmpty()) text = AfxLoadString(AFX_IDP_FAILED_TO_OPEN_DOC);
    m_message = text.toStdString();
}

int CFileException::OsErrorToCause(int osError) {
    switch (osError) {
        case 0:
            return none;
        case ENOENT:
            return fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return badPath;
        case EMFILE:
        case ENFILE:
            return tooManyOpenFiles;
        case EACCES:
        case EPERM:
            return accessDenied;
        case ENXIO:
        case ENODEV:
            return invalidFile;
        case EIO:
            return hardIO;
        case ETXTBSY:
            return sharingViolation;
        case ENOSPC:
        case EDQUOT:
            return diskFull;
        case EISDIR:
            return isDirectory;
        // On Linux EWOULDBLOCK is this same value, so CFile::Open names sharingViolation itself
        // for a refused lock.
        case EAGAIN:
            return wouldBlock;
        default:
            return genericException;
    }
}

QString CFileException::GetErrorMessage() const {
    if (m_cause == none || m_cause == genericException) return {};
    // String ids run parallel to Cause: badPath (3) loads AFX_IDP_FILE_NONE + 3, so renumbering
    // one side means renumbering the other.
    QString text = AfxLoadString(AFX_IDP_FILE_NONE + m_cause);
    if (text.contains(QLatin1String("%1"))) text = text.arg(NativeFileName::Display(m_strFileName));
    return text;
}

void AfxThrowFileException(int cause, int osError, const QString& fileName) {
    throw CFileException(cause, osError, fileName);
}
