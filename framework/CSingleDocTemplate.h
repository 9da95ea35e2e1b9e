#pragma once

#include <QString>
#include <functional>
#include <memory>

class CDocument;
class CFrameWnd;
class CView;

// Makes the one document, frame and view of a single-document program, once,
// and runs the new-document and open flows in them.
class CSingleDocTemplate {
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using FrameFactory = std::function<std::unique_ptr<CFrameWnd>()>;
    using ViewFactory = std::function<CView*()>;  // the frame takes ownership

    // `resourceId` names the document string (fields separated by '\n': the
    // frame title first) and is handed to the frame's LoadFrame.
    CSingleDocTemplate(int resourceId, DocumentFactory newDocument, FrameFactory newFrame,
                       ViewFactory newView);
    ~CSingleDocTemplate();

    // Empty path: a new untitled document. Else opens the file (made
    // absolute; nothing is read when it is already the open document's path).
    // Creates document, frame and view the first time; if that first open
    // fails the frame is destroyed. Returns the document, or null on failure.
    CDocument* OpenDocumentFile(const QString& path, bool makeVisible = true);

    // Title "sans nom" (string 61443, or the document string's base name).
    void SetDefaultTitle(CDocument* document) const;
    QString GetDocString(int index) const;
    int GetResourceId() const { return m_nIDResource; }

    CDocument* GetDocument() const { return m_pDocument.get(); }
    CFrameWnd* GetFrame() const { return m_pFrame.get(); }
    // Destroys the frame (and its view), then the document.
    void CloseAll();

private:
    bool CreateDocumentAndFrame();

    int m_nIDResource;
    DocumentFactory m_newDocument;
    FrameFactory m_newFrame;
    ViewFactory m_newView;
    std::unique_ptr<CDocument> m_pDocument;
    std::unique_ptr<CFrameWnd> m_pFrame;
};
