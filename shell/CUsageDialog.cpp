/*
 * Builds the usage box from the dialog template that ProgramResources supplies.
 */
#include "CUsageDialog.h"

#include "ProgramResources.h"

CUsageDialog::CUsageDialog(QWidget* parent) : CDialog(ProgramResources::UsageDialog(), parent) {}

CUsageDialog::~CUsageDialog() = default;
