#pragma once

#include <QString>
#include <exception>
#include <vector>

#include "CCmdTarget.h"

class CArchive;
class CSingleDocTemplate;
class CView;

// The document: a title, a path and the views that show it. Loading runs
// Serialize over the opened file; storing is never asked for by the framework.
class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const QString& GetTitle() const { return m_strTitle; }
    // Sets the title; the frame that shows the document takes it at its
    // next OnUpdateFrameTitle, which the document template asks for.
    virtual void SetTitle(const QString& title);
    const QString& GetPathName() const { return m_strPathName; }
    // Sets the path, takes the file's name as title and, when `addToMRU`,
    // enters the path in the application's recent-file list.
    virtual void SetPathName(const QString& path, bool addToMRU = true);

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
    // Asked before the frame that shows the document closes: false keeps it
    // open. The framework never stores a document, so by default there is
    // nothing to save or ask; a document that can be saved overrides this.
    virtual bool SaveModified() { return true; }

    // New document: clears the contents and the path. True on success.
    virtual bool OnNewDocument();
    // Opens `path` (absolute) read-only and runs Serialize in the loading
    // direction, for empty files too. On failure reports it in a message box
    // and returns false; the document is then modified (it was cleared)
    // only when the failure happened while reading.
    virtual bool OnOpenDocument(const QString& path);
    virtual void DeleteContents() {}
    virtual void Serialize(CArchive& archive);

    // The message box of a failed load: the file error's own text, else the
    // text of `defaultStringId`.
    virtual void ReportSaveLoadException(const QString& path, const std::exception* error,
                                         bool saving, int defaultStringId);

    // Views.
    void AddView(CView* view);
    void RemoveView(CView* view);
    CView* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
    const std::vector<CView*>& GetViews() const { return m_views; }
    // Asks every view except `sender` to repaint.
    void UpdateAllViews(CView* sender = nullptr);

    CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    void SetDocTemplate(CSingleDocTemplate* docTemplate) { m_pDocTemplate = docTemplate; }

private:
    QString m_strTitle;
    QString m_strPathName;
    bool m_bModified = false;
    std::vector<CView*> m_views;
    CSingleDocTemplate* m_pDocTemplate = nullptr;
};
