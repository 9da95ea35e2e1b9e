/*
 * Defines both where QPrinter is complete, as deleting m_pPrinter requires.
 */
#include "CPrintInfo.h"

#include <QPrinter>

CPrintInfo::CPrintInfo() = default;
CPrintInfo::~CPrintInfo() = default;
