/*
 * Keeps a document's title, path and modified flag in step with its contents, and links it to the
 * views showing it. Opening runs in a fixed order: open the file, empty the document, read through
 * Serialize, then clear the modified flag. It doesn't record the path; that takes a separate
 * SetPathName call.
 */
#include "CDocument.h"

#include <QFileInfo>
#include <algorithm>

#include "AfxDialogHooks.h"
#include "AfxIds.h"
#include "CArchive.h"
#include "CFile.h"
#include "CFileException.h"
#include "CMessageBox.h"
#include "CStringTable.h"
#include "CView.h"
#include "CWinApp.h"
#include "NativeFileName.h"
#include "SystemPath.h"

void CDocument::SetTitle(const QString& title) {
    m_strTitle = title;
}

void CDocument::SetPathName(const QString& path, bool addToMRU) {
    m_strPathName = SystemPath::Resolve(path);
    SetTitle(NativeFileName::Display(QFileInfo(m_strPathName).fileName()));
    // The next open dialog starts in this file's folder.
    AfxDialogHooks::SetOpenFolder(QFileInfo(m_strPathName).absolutePath());
    if (addToMRU) {
        if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(m_strPathName);
    }
}

bool CDocument::OnNewDocument() {
    DeleteContents();
    // Only the path is reset here; the title stays until SetTitle is called.
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const QString& path) {
    CFile file;
    CFileException openError;
    // Nothing has been cleared yet, so a file that cannot be opened leaves the current contents,
    // path and flag as they were.
    if (!file.Open(path, &openError)) {
        ReportSaveLoadException(path, &openError, false, AFX_IDP_FAILED_TO_OPEN_DOC);
        return false;
    }
    DeleteContents();
    SetModifiedFlag(true);  // cleared: a failure from here on leaves it so
    // Every file is loaded, an empty one too: the document must never keep
    // the previous contents under the new file's name.
    try {
        // The archive lives inside the try block, so it is destroyed before the file is closed, on
        // success and on failure alike.
        CArchive archive(&file, CArchive::load);
        Serialize(archive);
    } catch (const std::exception& error) {
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(path, &error, false, AFX_IDP_FAILED_TO_OPEN_DOC);
        return false;
    } catch (...) {
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(path, nullptr, false, AFX_IDP_FAILED_TO_OPEN_DOC);
        return false;
    }
    file.Close();
    SetModifiedFlag(false);
    return true;
}

void CDocument::Serialize(CArchive&) {}

void CDocument::ReportSaveLoadException(const QString& path, const std::exception* error, bool,
                                        int defaultStringId) {
    QString text;
    if (const auto* fileError = dynamic_cast<const CFileException*>(error)) {
        // Rebuilt because the caught error is const and may lack a file name; the message then
        // names the path being opened.
        CFileException named(fileError->m_cause, fileError->m_lOsError,
                             fileError->m_strFileName.isEmpty() ? path : fileError->m_strFileName);
        text = named.GetErrorMessage();
    }
    if (text.isEmpty()) text = AfxLoadString(defaultStringId);
    AfxMessageBox(text, QMessageBox::Warning);
}

void CDocument::AddView(CView* view) {
    // Adding a view twice has no effect, so UpdateAllViews reaches it once.
    if (std::find(m_views.begin(), m_views.end(), view) != m_views.end()) return;
    m_views.push_back(view);
    view->SetDocument(this);
}

void CDocument::RemoveView(CView* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    // A view already attached to another document keeps that link.
    if (view->GetDocument() == this) view->SetDocument(nullptr);
}

void CDocument::UpdateAllViews(CView* sender) {
    // OnUpdate must not add or remove views here, since that would invalidate the loop's
    // iterators.
    for (CView* view : m_views) {
        if (view != sender) view->OnUpdate(sender);
    }
}
