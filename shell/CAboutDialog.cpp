/*
 * Builds the About box from its dialog template alone.
 */
#include "CAboutDialog.h"

#include "ProgramResources.h"

CAboutDialog::CAboutDialog() : CDialog(ProgramResources::AboutDialog()) {}

CAboutDialog::~CAboutDialog() = default;
