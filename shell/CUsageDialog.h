#pragma once

#include "CDialog.h"

// The usage instructions, "Mode d'emploi" (dialog template 143). Owned by the
// parent given, else by the main window.
class CUsageDialog : public CDialog {
public:
    explicit CUsageDialog(QWidget* parent = nullptr);
    ~CUsageDialog() override;
};
