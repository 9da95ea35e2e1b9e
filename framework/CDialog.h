#pragma once

#include <QPointer>
#include <functional>

#include "ResourceTemplates.h"

class QDialog;
class QWidget;

// A modal dialog box made from a dialog template. Each DoModal builds the box
// anew from the template, runs it until it ends and destroys it, so nothing
// survives from one opening to the next.
//
// The box belongs to its owner: the parent given, else the program's main
// window. It opens centred over the owner, wherever the owner is, and the
// owner takes no input while it is up. OK (button 1) and Enter on the default
// button end it with IDOK; Escape and the close box with IDCANCEL.
class CDialog {
public:
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    static constexpr int kFailed = -1;

    // Runs a built box and gives back its ending code. The default runner
    // calls RunBox(); tests put their own to answer boxes without blocking.
    using ModalRunner = std::function<int(CDialog&)>;

    explicit CDialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);
    virtual ~CDialog();

    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // IDOK or IDCANCEL as the box ended; kFailed at once when the box cannot
    // be made.
    virtual int DoModal();

    // Runs the box's own modal loop (the default runner's work).
    int RunBox();

    const DialogTemplate& Template() const { return m_template; }
    // The box while DoModal runs, else nullptr.
    QDialog* Box() const { return m_box; }
    // The window the box belongs to: the parent's window, else the main window.
    QWidget* Owner() const;

    // Replaces the modal runner for every dialog and gives back the previous
    // one; an empty runner restores the default.
    static ModalRunner SetModalRunner(ModalRunner runner);

    // The program's main window: the visible QMainWindow among the top-level
    // windows (the active one first), else nullptr.
    static QWidget* FindMainWindow();

private:
    static void CentreOver(QDialog& box, const QWidget* owner);

    DialogTemplate m_template;
    QPointer<QWidget> m_parent;
    QDialog* m_box = nullptr;
};
