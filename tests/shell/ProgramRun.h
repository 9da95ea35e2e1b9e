#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "AfxDialogHooks.h"
#include "CDialog.h"
#include "CMessageBox.h"

class CMainFrame;
class CObturon3App;
class CObturon3View;
class QAction;
class QWidget;

// One run of the desktop program inside the test process: fresh shared state,
// a settings folder of its own, and every modal box (message boxes, the two
// information dialogs, the open and print dialogs) answered at once and
// recorded, so that no test ever waits on one.
class ProgramRun {
public:
    struct DialogRun {
        int templateId;
        QPointer<QWidget> owner;
    };

    ProgramRun();
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // InitInstance with these arguments (without the program's name).
    bool Start(const QStringList& arguments = {});
    // ExitInstance: writes the profile; returns the exit status. The
    // program's windows are gone afterwards.
    int Exit();

    CObturon3App& App() { return *m_app; }
    CMainFrame* Frame() const;
    CObturon3View* View() const;

    // The menu item, toolbar button action or key action of a command.
    QAction* MenuAction(int commandId) const;
    QAction* ToolBarAction(int commandId) const;
    QWidget* ToolBarButton(int commandId) const;

    // Lets queued calls and idle updates run.
    static void Settle(int milliseconds = 0);

    // The profile of this run: <folder>/Local AppWizard-Generated Applications/Obturon3.conf.
    QString ConfigRoot() const { return m_config.path(); }
    QString ProfileFolder() const;
    QString ProfileFile() const;

    // A file of its own for each test, in a temporary folder.
    QString MakeFile(const QString& name, const QByteArray& bytes) const;
    QString TempPath(const QString& name) const;

    // Camera photos shared with the project; empty when absent.
    static QString Photo(const char* name);

    // What the program showed.
    std::vector<CMessageBoxRequest> messageBoxes;
    std::vector<DialogRun> dialogs;
    int openDialogCount = 0;
    int printDialogCount = 0;
    // Paths the open dialog answers with, in turn (Cancel when none is left).
    QStringList openAnswers;

private:
    QTemporaryDir m_config;
    QTemporaryDir m_files;
    std::unique_ptr<CObturon3App> m_app;
    CMessageBox::Hook m_previousBoxHook;
    CDialog::ModalRunner m_previousRunner;
    AfxDialogHooks::OpenFileHook m_previousOpenHook;
    AfxDialogHooks::PrintDialogHook m_previousPrintHook;
};
