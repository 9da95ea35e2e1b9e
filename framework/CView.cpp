#include "CView.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "AfxDialogHooks.h"
#include "AfxIds.h"
#include "CCmdUI.h"
#include "CDocument.h"
#include "CMessageBox.h"
#include "CPainterDC.h"
#include "CPrintInfo.h"
#include "CStringTable.h"
#include "CWinApp.h"

namespace {

// Ends a print job's painter and notifies the view, also when drawing throws.
class PrintJobEnd {
public:
    PrintJobEnd(CView& view, QPainter& painter, CDC& dc, CPrintInfo& info)
        : m_view(view), m_painter(painter), m_dc(dc), m_info(info) {}
    ~PrintJobEnd() {
        m_view.OnEndPrinting(&m_dc, &m_info);
        m_painter.end();
    }

private:
    CView& m_view;
    QPainter& m_painter;
    CDC& m_dc;
    CPrintInfo& m_info;
};

}  // namespace

CView::CView() {
    // Two pixels: a dark line inside a grey one at the top and left, light
    // ones at the bottom and right.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setAttribute(Qt::WA_OpaquePaintEvent);  // the edge and OnDraw cover the whole widget
    setFocusPolicy(Qt::StrongFocus);
}

CView::~CView() {
    if (m_pDocument != nullptr) m_pDocument->RemoveView(this);
}

CRect CView::GetClientRect() const {
    const QRect client = contentsRect();
    return CRect{0, 0, client.width(), client.height()};
}

bool CView::PreCreateWindow(CREATESTRUCT&) {
    return true;
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr);
}

void CView::OnUpdate(CView*) {
    update();
}

void CView::paintEvent(QPaintEvent*) {
    ++m_nPaintCount;
    QPainter painter(this);
    drawFrame(&painter);
    // OnDraw sees the client area alone, its origin at the area's corner.
    const QRect client = contentsRect();
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    CPainterDC dc(painter);
    try {
        OnDraw(&dc);
    } catch (...) {
        // The paint is abandoned silently; the view counts as painted.
    }
}

bool CView::OnPreparePrinting(CPrintInfo* info) {
    return DoPreparePrinting(info);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* dc, CPrintInfo*) {
    OnDraw(dc);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

bool CView::DoPreparePrinting(CPrintInfo* info) {
    // Screen resolution: the page shows the view in the same units as the
    // screen, origin at the printable corner.
    auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    if (!info->m_strOutputFile.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(info->m_strOutputFile);
    } else if (info->m_bDirect) {
        const QPrinterInfo target = info->m_strPrinterName.isEmpty()
                                        ? QPrinterInfo::defaultPrinter()
                                        : QPrinterInfo::printerInfo(info->m_strPrinterName);
        if (target.isNull()) {
            if (info->m_strPrinterName.isEmpty()) {
                AfxMessageBox(AFX_IDP_NO_DEFAULT_PRINTER);
            } else {
                AfxMessageBox(AfxLoadString(AFX_IDP_PRINTER_NOT_FOUND).arg(info->m_strPrinterName));
            }
            return false;
        }
        printer->setPrinterName(target.printerName());
    }
    if (!info->m_bDirect && !AfxDialogHooks::RunPrintDialog(*printer, window())) return false;
    info->m_pPrinter = std::move(printer);
    return true;
}

bool CView::RunPrintJob(CPrintInfo& info) {
    if (!OnPreparePrinting(&info) || info.m_pPrinter == nullptr) return false;
    QPainter painter;
    if (!painter.begin(info.m_pPrinter.get())) {
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
        return false;
    }
    CPainterDC dc(painter, true);
    OnBeginPrinting(&dc, &info);
    PrintJobEnd end(*this, painter, dc, info);
    // No page count is set, so the job stops after the first page.
    info.m_nCurPage = 1;
    OnPrint(&dc, &info);
    ++m_nPrintedJobs;
    return true;
}

void CView::OnFilePrint() {
    CPrintInfo info;
    info.m_bDirect = GetCurrentCommand() == ID_FILE_PRINT_DIRECT;
    if (const CWinApp* app = AfxGetApp()) {
        info.m_strPrinterName = app->GetPrinterName();
        info.m_strOutputFile = app->GetPrintOutputFile();
        info.m_nNumPreviewPages = app->m_nNumPreviewPages;
    }
    RunPrintJob(info);
}

void CView::OnNextPaneCmd() {}

void CView::OnUpdateNextPaneMenu(CCmdUI* ui) {
    ui->Enable(false);
}

const CCmdMap* CView::GetCmdMap() const {
    static const CCmdMap map(
        CCmdTarget::GetCmdMap(),
        {
            CCmdEntry::CommandRange(ID_NEXT_PANE, ID_PREV_PANE, &CView::OnNextPaneCmd),
            CCmdEntry::UpdateRange(ID_NEXT_PANE, ID_PREV_PANE, &CView::OnUpdateNextPaneMenu),
        });
    return &map;
}

bool CView::OnCmdMsg(int id, CCmdUI* ui) {
    if (DispatchOwnCmdMsg(id, ui)) return true;
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(id, ui);
}
