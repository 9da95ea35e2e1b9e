#include "CObturon3Doc.h"

#include "CArchive.h"
#include "CFile.h"
#include "CFileException.h"
#include "CurrentPhoto.h"

bool CObturon3Doc::OnNewDocument() {
    return CDocument::OnNewDocument();
}

void CObturon3Doc::Serialize(CArchive& archive) {
    if (!archive.IsLoading()) return;
    CFile& file = *archive.GetFile();
    if (const int error = CurrentPhoto::Load(file); error != 0) {
        AfxThrowFileException(CFileException::OsErrorToCause(error), error, file.GetFilePath());
    }
}
