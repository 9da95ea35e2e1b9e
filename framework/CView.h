#pragma once

#include <QFrame>

#include "CCmdTarget.h"
#include "CCreateContext.h"
#include "CRect.h"

class CCmdUI;

class CDC;
class CDocument;
struct CPrintInfo;

// A view: the client widget of a frame, showing a document, inside a sunken
// 3-D client edge. Every paint, and the printed page, goes through OnDraw
// with a device context whose origin is the top-left corner of the client
// area, inside the edge.
class CView : public QFrame, public CCmdTarget {
    Q_OBJECT
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    void SetDocument(CDocument* document) { m_pDocument = document; }

    // Client rectangle: (0, 0, width, height) of the area inside the edge.
    CRect GetClientRect() const;
    // Width of the sunken edge on each side, in pixels.
    static constexpr int kClientEdge = 2;

    virtual bool PreCreateWindow(CREATESTRUCT& cs);
    // Draws the view; an exception thrown here abandons the paint silently.
    virtual void OnDraw(CDC* dc) = 0;
    // After the document is created or opened: repaints.
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* sender);

    // Printing, in this order: OnPreparePrinting (base: DoPreparePrinting),
    // OnBeginPrinting, OnPrint for the one page (base: OnDraw), OnEndPrinting.
    virtual bool OnPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
    // Prepares the printer: for a direct job the named or default printer (or
    // the PDF output file) without a dialog, else the print dialog. False when
    // the user cancels or there is no printer (after saying so).
    bool DoPreparePrinting(CPrintInfo* info);

    // The print procedure as a whole for a prepared CPrintInfo. True when a
    // page was printed.
    bool RunPrintJob(CPrintInfo& info);

    // Command handler for ID_FILE_PRINT (with the dialog) and
    // ID_FILE_PRINT_DIRECT (without): map both to it in the view's table.
    void OnFilePrint();

    // Routes a command to this view, then to its document.
    bool OnCmdMsg(int id, CCmdUI* ui) override;

    // Number of paints that reached OnDraw (including abandoned ones).
    int PaintCount() const { return m_nPaintCount; }
    // Number of print jobs that printed their page.
    int PrintedJobCount() const { return m_nPrintedJobs; }

protected:
    void paintEvent(QPaintEvent* event) override;
    const CCmdMap* GetCmdMap() const override;

    // Next and previous pane (F6, Shift+F6): disabled, the view is not split.
    void OnNextPaneCmd();
    void OnUpdateNextPaneMenu(CCmdUI* ui);

private:
    CDocument* m_pDocument = nullptr;
    int m_nPaintCount = 0;
    int m_nPrintedJobs = 0;
};
