/*
 * Reports a failure in a critical message box, choosing between the exception's UTF-8 text and a
 * string-table entry.
 */
#include "CException.h"

#include <QString>

#include "CMessageBox.h"
#include "CStringTable.h"

void AfxReportException(const std::exception* error, int defaultStringId) {
    QString text;
    if (error != nullptr) text = QString::fromUtf8(error->what());
    if (text.isEmpty()) text = AfxLoadString(defaultStringId);
    AfxMessageBox(text, QMessageBox::Critical);
}
