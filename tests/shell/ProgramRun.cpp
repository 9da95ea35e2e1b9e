/*
 * Runs the application inside the test process with its modal boxes replaced by recording hooks.
 * The constructor resets the shared globals and installs the hooks, Start creates the application,
 * and the accessors then look up its windows and actions. The destructor shuts down what is still
 * running before it puts the earlier hooks back. The globals and hooks are process-wide, so runs
 * must not overlap.
 */
#include "ProgramRun.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QSettings>

#include "CHelpEngine.h"
#include "CMainFrame.h"
#include "CObturon3App.h"
#include "CObturon3View.h"
#include "HelpWindow.h"
#include "SharedState.h"

ProgramRun::ProgramRun() {
    // Has to precede Start, so that settings the application opens in native format land in the
    // temporary folder and not in the user's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
    g_nCameraModel = 0;
    g_bPhotoLoaded = 0;
    g_photoBuffer.fill(0);
    g_bFontCreated = 0;
    CHelpEngine::SetDocumentPath(QStringLiteral(OBTURON3_HELP_SOURCE));

    // The lambdas capture this, so they must not outlive the object; the previous hooks are kept
    // for the destructor to restore.
    m_previousBoxHook = CMessageBox::SetHook([this](const CMessageBoxRequest& request) {
        messageBoxes.push_back(request);
        return QMessageBox::Ok;
    });
    m_previousRunner = CDialog::SetModalRunner([this](CDialog& dialog) {
        dialogs.push_back({dialog.Template().id, dialog.Owner()});
        return CDialog::IDOK;
    });
    m_previousOpenHook = AfxDialogHooks::SetOpenFileHook([this](QWidget*) {
        ++openDialogCount;
        // Answers are used up from the front: with one path queued, the first dialog returns it
        // and the second returns an empty string.
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    });
    m_previousPrintHook = AfxDialogHooks::SetPrintDialogHook([this](QPrinter&, QWidget*) {
        ++printDialogCount;
        return false;
    });
}

ProgramRun::~ProgramRun() {
    // Runs while the hooks are still installed, so a box raised during shutdown is recorded and
    // cannot block. The temporary folders are members and outlive this body.
    if (m_app) Exit();
    if (QWidget* help = CHelpEngine::Window()) help->close();
    CHelpEngine::SetDocumentPath(QString());
    CMessageBox::SetHook(std::move(m_previousBoxHook));
    CDialog::SetModalRunner(std::move(m_previousRunner));
    AfxDialogHooks::SetOpenFileHook(std::move(m_previousOpenHook));
    AfxDialogHooks::SetPrintDialogHook(std::move(m_previousPrintHook));
}

bool ProgramRun::Start(const QStringList& arguments) {
    m_app = std::make_unique<CObturon3App>();
    m_app->SetArguments(arguments);
    // The application object stays in place even when this returns false, so the destructor still
    // calls ExitInstance.
    const bool started = m_app->InitInstance();
    Settle();
    return started;
}

int ProgramRun::Exit() {
    // Needs an earlier Start. The status is taken before the application is destroyed.
    const int status = m_app->ExitInstance();
    m_app.reset();
    Settle();
    return status;
}

CMainFrame* ProgramRun::Frame() const {
    return m_app ? dynamic_cast<CMainFrame*>(m_app->m_pMainWnd) : nullptr;
}

CObturon3View* ProgramRun::View() const {
    CMainFrame* frame = Frame();
    return frame ? dynamic_cast<CObturon3View*>(frame->GetActiveView()) : nullptr;
}

QAction* ProgramRun::MenuAction(int commandId) const {
    for (QAction* action : Frame()->BoundActions(commandId)) {
        // A command can be bound to several actions; the one whose parent is a QMenu is the menu
        // item.
        if (qobject_cast<QMenu*>(action->parent()) != nullptr) return action;
    }
    return nullptr;
}

QAction* ProgramRun::ToolBarAction(int commandId) const {
    return Frame()->ToolBar().ActionForCommand(commandId);
}

QWidget* ProgramRun::ToolBarButton(int commandId) const {
    QAction* action = ToolBarAction(commandId);
    return action ? Frame()->ToolBar().widgetForAction(action) : nullptr;
}

void ProgramRun::Settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    // The body runs before the time is checked, so 0 still gives one full pass, while 50 keeps
    // handling events for at least 50 ms.
    do {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (timer.elapsed() < milliseconds);
}

QString ProgramRun::ProfileFolder() const {
    return QDir(m_config.path()).filePath(QStringLiteral("Local AppWizard-Generated Applications"));
}

QString ProgramRun::ProfileFile() const {
    return QDir(ProfileFolder()).filePath(QStringLiteral("Obturon3.conf"));
}

QString ProgramRun::TempPath(const QString& name) const {
    return QDir(m_files.path()).filePath(name);
}

QString ProgramRun::MakeFile(const QString& name, const QByteArray& bytes) const {
    const QString path = TempPath(name);
    QFile file(path);
    // A file that cannot be opened or a short write gives an empty path, which callers can test
    // for.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
}

QString ProgramRun::Photo(const char* name) {
    const QString path =
        QDir(QStringLiteral(OBTURON3_PHOTO_FIXTURES)).filePath(QString::fromUtf8(name));
    return QFileInfo(path).isFile() ? path : QString();
}
