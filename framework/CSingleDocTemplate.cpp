/*
 * Builds a document and its frame on the first open and reuses both for later ones.
 * OpenDocumentFile drives everything: it makes the pair through the stored factories if there is
 * none, then has the document start empty or read a file, and finally refreshes view, title and
 * command states. A failure during the first open tears the pair down again, so the next call
 * starts from nothing; a later failure keeps the frame.
 */
#include "CSingleDocTemplate.h"

#include "AfxIds.h"
#include "CCreateContext.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CMessageBox.h"
#include "CStringTable.h"
#include "CView.h"
#include "CWinApp.h"
#include "SystemPath.h"

namespace {

// Fields of the document string.
constexpr int kDocName = 1;

}  // namespace

CSingleDocTemplate::CSingleDocTemplate(int resourceId, DocumentFactory newDocument,
                                       FrameFactory newFrame, ViewFactory newView)
    : m_nIDResource(resourceId),
      m_newDocument(std::move(newDocument)),
      m_newFrame(std::move(newFrame)),
      m_newView(std::move(newView)) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    CloseAll();
}

void CSingleDocTemplate::CloseAll() {
    m_pFrame.reset();
    m_pDocument.reset();
}

QString CSingleDocTemplate::GetDocString(int index) const {
    return CStringTable::GetSubString(AfxLoadString(m_nIDResource), index);
}

// Field 1 is the second one: "Viewer\nSheet" gives "Sheet", while an empty field falls back to the
// AFX_IDS_UNTITLED string.
void CSingleDocTemplate::SetDefaultTitle(CDocument* document) const {
    QString title = GetDocString(kDocName);
    if (title.isEmpty()) title = AfxLoadString(AFX_IDS_UNTITLED);
    document->SetTitle(title);
}

// Leaves both document and frame in place or neither, which is why OpenDocumentFile need only test
// the document.
bool CSingleDocTemplate::CreateDocumentAndFrame() {
    m_pDocument = m_newDocument();
    m_pFrame = m_newFrame();
    if (m_pDocument == nullptr || m_pFrame == nullptr) {
        CloseAll();
        return false;
    }
    m_pDocument->SetDocTemplate(this);
    CCreateContext context;
    context.newView = m_newView;
    context.pCurrentDoc = m_pDocument.get();
    context.pNewDocTemplate = this;
    if (!m_pFrame->LoadFrame(m_nIDResource, &context)) {
        CloseAll();
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return false;
    }
    return true;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible) {
    // Taken before creation, which sets m_pDocument; the failure paths and the final steps rely on
    // it to tell a first open from a reuse.
    const bool created = m_pDocument == nullptr;
    if (created && !CreateDocumentAndFrame()) return nullptr;
    CDocument* document = m_pDocument.get();

    if (path.isEmpty()) {
        SetDefaultTitle(document);
        if (!document->OnNewDocument()) {
            if (created) CloseAll();
            return nullptr;
        }
    } else {
        const QString absolute = SystemPath::Resolve(path);
        // Both sides are resolved paths, since SetPathName below stores the resolved form. This
        // return skips the view and title updates too.
        if (!created && absolute == document->GetPathName()) return document;  // already open
        if (!document->OnOpenDocument(absolute)) {
            if (created) {
                CloseAll();
            } else if (document->IsModified()) {
                // Cleared by a failed read: it becomes a new untitled document.
                SetDefaultTitle(document);
                document->OnNewDocument();
                m_pFrame->OnUpdateFrameTitle();
            }
            return nullptr;
        }
        // The application enters the path in its recent-file list.
        document->SetPathName(absolute, false);
    }

    if (created) {
        CWinApp* app = AfxGetApp();
        if (app != nullptr && app->m_pMainWnd == nullptr) app->m_pMainWnd = m_pFrame.get();
    }
    // Runs after every successful load, not just the first, because a reused view now has
    // different content to show.
    if (CView* view = m_pFrame->GetActiveView()) view->OnInitialUpdate();
    m_pFrame->OnUpdateFrameTitle();
    if (created) {
        // The buttons and keys take the states of the new document now,
        // before the new frame is first shown.
        m_pFrame->UpdateAllCommandUI();
        m_pFrame->ActivateFrame(makeVisible);
    } else {
        m_pFrame->RequestCommandUIUpdate();  // once the open's events are handled
    }
    return document;
}
