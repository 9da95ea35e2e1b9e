#pragma once

#include "CDialog.h"

// The About box (dialog template 100): the program's name and version, what
// it does and for which photos. Owned by the main window.
class CAboutDialog : public CDialog {
public:
    CAboutDialog();
    ~CAboutDialog() override;
};
