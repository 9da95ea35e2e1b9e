#include "CObturon3Doc.h"

#include "ArchivePhotoSource.h"
#include "CArchive.h"
#include "CFile.h"
#include "CFileException.h"
#include "PhotoLoader.h"

bool CObturon3Doc::OnNewDocument() {
    return CDocument::OnNewDocument();
}

void CObturon3Doc::Serialize(CArchive& archive) {
    if (!archive.IsLoading()) return;
    ArchivePhotoSource source(archive);
    const PhotoLoadResult result = LoadPhoto(source);
    if (!result.ok) {
        AfxThrowFileException(CFileException::OsErrorToCause(result.error), result.error,
                              archive.GetFile()->GetFilePath());
    }
}
