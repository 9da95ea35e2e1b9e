/*
 * Runs the application object inside the test process and stands in for its modal dialogs. The
 * constructor resets the shared photo state and installs three hooks that record each request and
 * answer it at once; Start then builds the application, and Exit ends it and frees it. The lookups
 * go from the application to its main frame and on to the view, menu or toolbar, so they need a
 * started program. Input helpers end by letting queued events run, so a test can check the result
 * straight after.
 */
#include "InProcessProgram.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QTest>

#include "CHelpEngine.h"
#include "CMainFrame.h"
#include "CObturon3App.h"
#include "CObturon3View.h"
#include "CProfileFile.h"
#include "HelpWindow.h"
#include "SharedState.h"

InProcessProgram::InProcessProgram() {
    CProfileFile::SetConfigFolder(m_config.path());
    // These globals belong to the process, not to the application object, so without this reset a
    // photo or camera model from an earlier test would carry over.
    g_nCameraModel = 0;
    g_bPhotoLoaded = 0;
    g_photoBuffer.fill(0);
    g_bFontCreated = 0;
    CHelpEngine::SetDocumentPath(QStringLiteral(OBTURON3_HELP_SOURCE));

    // The hooks capture this object and write to its members, so they must not outlive it; the
    // previous ones are kept for the destructor to put back.
    m_previousRunner = CDialog::SetModalRunner([this](CDialog& dialog) {
        dialogs.push_back({dialog.Template().id, dialog.Owner()});
        return CDialog::IDOK;
    });
    m_previousOpenHook = AfxDialogHooks::SetOpenFileHook([this](QWidget*) {
        ++openDialogCount;
        // Answers are used up from the front: with two paths queued, a third dialog gets an empty
        // string, and onOpenAnswer is not called for it.
        const QString answer = openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
        if (!answer.isEmpty() && onOpenAnswer) onOpenAnswer(answer);
        return answer;
    });
    m_previousPrintHook = AfxDialogHooks::SetPrintDialogHook([this](QPrinter& printer, QWidget*) {
        ++printDialogCount;
        // The count has already gone up, so the first dialog of a run prints to page-1.pdf and the
        // next to page-2.pdf, without overwriting.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(
            QDir(m_prints.path()).filePath(QStringLiteral("page-%1.pdf").arg(printDialogCount)));
        return true;
    });
}

InProcessProgram::~InProcessProgram() {
    // The program must end first, while its settings folder and the hooks are still in place; the
    // hooks are handed back last.
    if (m_app) Exit();
    if (QWidget* help = CHelpEngine::Window()) help->close();
    CHelpEngine::SetDocumentPath(QString());
    CDialog::SetModalRunner(std::move(m_previousRunner));
    AfxDialogHooks::SetOpenFileHook(std::move(m_previousOpenHook));
    AfxDialogHooks::SetPrintDialogHook(std::move(m_previousPrintHook));
}

bool InProcessProgram::Start(const QStringList& arguments,
                             const std::function<void(CObturon3App&)>& prepare) {
    m_app = std::make_unique<CObturon3App>();
    m_app->SetArguments(arguments);
    if (prepare) prepare(*m_app);
    const bool started = m_app->InitInstance();
    Settle();
    return started;
}

int InProcessProgram::Exit() {
    const int status = m_app->ExitInstance();
    m_app.reset();
    Settle();
    return status;
}

CMainFrame* InProcessProgram::Frame() const {
    return m_app ? dynamic_cast<CMainFrame*>(m_app->m_pMainWnd) : nullptr;
}

CObturon3View* InProcessProgram::View() const {
    CMainFrame* frame = Frame();
    return frame ? dynamic_cast<CObturon3View*>(frame->GetActiveView()) : nullptr;
}

QString InProcessProgram::Title() const {
    CMainFrame* frame = Frame();
    return frame ? frame->windowTitle() : QString();
}

QAction* InProcessProgram::MenuAction(int commandId) const {
    // One command can be bound to several actions; the one whose parent is a QMenu is the menu
    // item.
    for (QAction* action : Frame()->BoundActions(commandId)) {
        if (qobject_cast<QMenu*>(action->parent()) != nullptr) return action;
    }
    return nullptr;
}

QAction* InProcessProgram::ToolBarAction(int commandId) const {
    return Frame()->ToolBar().ActionForCommand(commandId);
}

QWidget* InProcessProgram::ToolBarButton(int commandId) const {
    QAction* action = ToolBarAction(commandId);
    return action ? Frame()->ToolBar().widgetForAction(action) : nullptr;
}

bool InProcessProgram::Command(int commandId) {
    CMainFrame* frame = Frame();
    return frame != nullptr && frame->SendCommand(commandId);
}

void InProcessProgram::Key(int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(Frame(), Qt::Key(key), modifiers);
    Settle();
}

void InProcessProgram::Paint() {
    if (CObturon3View* view = View()) view->repaint();
    Settle();
}

void InProcessProgram::Settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    // The body runs before the time is checked, so the default of 0 ms still gives one full pass
    // over the queued events.
    do {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (timer.elapsed() < milliseconds);
}

QString InProcessProgram::ProfileFolder() const {
    return QDir(m_config.path()).filePath(QStringLiteral("Local AppWizard-Generated Applications"));
}

QString InProcessProgram::ProfileFile() const {
    return QDir(ProfileFolder()).filePath(QStringLiteral("Obturon3.conf"));
}

QString InProcessProgram::TempPath(const QString& name) const {
    return m_files.filePath(name);
}

QString InProcessProgram::MakeFile(const QString& name, const QByteArray& bytes) const {
    return m_files.Write(name, bytes);
}

QString InProcessProgram::Photo(const char* name) {
    const QString path =
        QDir(QStringLiteral(OBTURON3_PHOTO_FIXTURES)).filePath(QString::fromUtf8(name));
    return QFileInfo(path).isFile() ? path : QString();
}
