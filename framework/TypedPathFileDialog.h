#pragma once

#include <QFileDialog>

// A file dialog that leaves a typed path to the system. Qt cleans a path
// typed in the name box as text: "link/../p.jpg" would be "p.jpg" of the
// folder shown, whatever "link" leads to. Here a typed path is resolved by
// the system (SystemPath), from the folder shown, when it names a file.
class TypedPathFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The file chosen, once accepted: the typed path as the system resolves
    // it, else Qt's choice with its folder resolved; empty when none.
    QString ChosenPath() const;

    void accept() override;

private:
    QString m_typedPath;
};
