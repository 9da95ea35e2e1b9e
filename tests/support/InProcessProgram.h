#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "AfxDialogHooks.h"
#include "CDialog.h"
#include "MessageBoxRecorder.h"
#include "QtTempFolder.h"

class CMainFrame;
class CObturon3App;
class CObturon3View;
class QAction;
class QWidget;

// The desktop program run inside the test process, offscreen, with fresh
// shared state, a settings folder of its own and the project's help document.
// Every modal box is answered at once and recorded (message boxes, the two
// information dialogs, the open and print dialogs), so that no test waits on
// one; the print dialog answers with a PDF file in a folder of the run's
// own. The program may be started again after an Exit.
class InProcessProgram {
public:
    struct DialogRun {
        int templateId;
        QPointer<QWidget> owner;
    };

    InProcessProgram();
    ~InProcessProgram();
    InProcessProgram(const InProcessProgram&) = delete;
    InProcessProgram& operator=(const InProcessProgram&) = delete;

    // InitInstance with these arguments (without the program's name);
    // `prepare` runs on the application object before.
    bool Start(const QStringList& arguments = {},
               const std::function<void(CObturon3App&)>& prepare = {});
    // ExitInstance: writes the profile; returns the exit status. The
    // program's windows are gone afterwards.
    int Exit();
    bool Running() const { return m_app != nullptr; }

    CObturon3App& App() { return *m_app; }
    CMainFrame* Frame() const;
    CObturon3View* View() const;
    QString Title() const;

    // The menu item, toolbar button action or key action of a command.
    QAction* MenuAction(int commandId) const;
    QAction* ToolBarAction(int commandId) const;
    QWidget* ToolBarButton(int commandId) const;

    // A command as if chosen in a menu, a key pressed on the main window, a
    // synchronous repaint of the view, and letting queued calls and idle
    // updates run.
    bool Command(int commandId);
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier);
    void Paint();
    static void Settle(int milliseconds = 0);

    // The profile of this run: <folder>/Local AppWizard-Generated Applications/Obturon3.conf.
    QString ConfigRoot() const { return m_config.path(); }
    QString ProfileFolder() const;
    QString ProfileFile() const;
    // Where the print dialog sends its PDF files.
    QString PrintFolder() const { return m_prints.path(); }

    // A file of its own for each test, in a temporary folder.
    QString MakeFile(const QString& name, const QByteArray& bytes) const;
    QString TempPath(const QString& name) const;

    // Camera photos shared with the project; empty when absent.
    static QString Photo(const char* name);

    // What the program showed: message boxes (answered OK unless told
    // otherwise), dialogs and the counts of open and print dialogs.
    MessageBoxRecorder boxes;
    std::vector<DialogRun> dialogs;
    int openDialogCount = 0;
    int printDialogCount = 0;
    // Paths the open dialog answers with, in turn (Cancel when none is left).
    QStringList openAnswers;
    // Runs after the open dialog chose its answer, before the file is read.
    std::function<void(const QString& path)> onOpenAnswer;

private:
    QtTempFolder m_config;
    QtTempFolder m_files;
    QtTempFolder m_prints;
    std::unique_ptr<CObturon3App> m_app;
    CDialog::ModalRunner m_previousRunner;
    AfxDialogHooks::OpenFileHook m_previousOpenHook;
    AfxDialogHooks::PrintDialogHook m_previousPrintHook;
};
