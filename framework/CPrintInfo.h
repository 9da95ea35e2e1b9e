#pragma once

#include <QString>
#include <memory>

class QPrinter;

// What one print job needs: direct or through the print dialog, which printer
// (or a PDF file), and the printer once prepared. One page is printed.
struct CPrintInfo {
    CPrintInfo();
    ~CPrintInfo();

    bool m_bDirect = false;  // no print dialog (direct print, command line)
    bool m_bPreview = false;
    QString m_strPrinterName;  // direct print on this printer; empty: the default one
    QString m_strOutputFile;   // when set: print to this PDF file instead of a printer
    int m_nCurPage = 1;
    int m_nNumPreviewPages = 0;
    std::unique_ptr<QPrinter> m_pPrinter;  // made by DoPreparePrinting
};
