/*
 * Loads the photo from the archive's file and turns a nonzero result into a thrown file exception
 * carrying that error and the path.
 */
#include "CObturon3Doc.h"

#include "CArchive.h"
#include "CFile.h"
#include "CFileException.h"

bool CObturon3Doc::OnNewDocument() {
    return CDocument::OnNewDocument();
}

void CObturon3Doc::Serialize(CArchive& archive) {
    if (!archive.IsLoading()) return;
    CFile& file = *archive.GetFile();
    if (const int error = m_photo.Load(file); error != 0) {
        AfxThrowFileException(CFileException::OsErrorToCause(error), error, file.GetFilePath());
    }
}
