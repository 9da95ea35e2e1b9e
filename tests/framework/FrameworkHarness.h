/*
 * Builds a small document/view program whose classes record what reaches them, and the fixtures
 * that run it without user input. TestApp registers a template that creates the test document,
 * frame and view; opening a new document through it brings them to life. Their command maps
 * overlap on purpose, so the shared log behind Calls() tells which class took a command.
 * FrameworkTest redirects settings, strings and the open dialog before each test and restores the
 * hook and strings afterwards, while WhenModal lets a test operate a dialog that blocks its
 * caller.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTimer>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AfxDialogHooks.h"
#include "AfxIds.h"
#include "CArchive.h"
#include "CCmdUI.h"
#include "CCommandLineInfo.h"
#include "CDC.h"
#include "CDocument.h"
#include "CFile.h"
#include "CFileException.h"
#include "CFrameWnd.h"
#include "CProfileFile.h"
#include "CSingleDocTemplate.h"
#include "CStringTable.h"
#include "CView.h"
#include "CWinApp.h"
#include "MessageBoxRecorder.h"
#include "QtTempFolder.h"

// A small program on the framework: every class logs the commands it takes.
namespace harness {

// Ties the document template to its string: TestApp passes this id to the template, and
// FrameworkTest registers the text under it.
inline constexpr int kResourceId = 128;
// Commands by who handles them: each is taken by the first class of the
// routing order that has a handler.
inline constexpr int ID_ALL = 30010;            // view, document, frame, application
inline constexpr int ID_DOC_ON = 30011;         // document, frame, application
inline constexpr int ID_FRAME_ON = 30012;       // frame, application
inline constexpr int ID_APP_ONLY = 30013;       // application
inline constexpr int ID_NOBODY = 30014;         // no handler at all
inline constexpr int ID_VIEW_DISABLED = 30015;  // view (disabled by its update), document
inline constexpr int ID_TEST_THROW = 30016;     // view: throws with a message
// view: throws with an empty message
inline constexpr int ID_TEST_THROW_EMPTY = 30017;

// The static inside an inline function is one list for the whole program, shared by every source
// file that includes this header. It outlives a single test, so FrameworkTest::SetUp clears it.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Document that reads raw bytes unless a test sets onSerialize, which then replaces the default
// reading entirely. The count rises in both cases, and before anything can throw.
class TestDocument : public CDocument {
public:
    int serializeCount = 0;
    QByteArray bytes;  // what the last load read
    std::function<void(CArchive&)> onSerialize;

    void Serialize(CArchive& archive) override {
        ++serializeCount;
        if (onSerialize) return onSerialize(archive);
        // Reads at most 4000 bytes. A 10-byte file leaves 10 bytes in `bytes`, while a longer one
        // is cut at 4000.
        QByteArray read(4000, '\0');
        const auto delivered = archive.Read(read.data(), read.size());
        // A negative count means the read failed. The error is turned into an exception that
        // carries cause, code and path, so `bytes` keeps its earlier content.
        if (delivered < 0) {
            const int error = archive.GetFile()->LastError();
            AfxThrowFileException(CFileException::OsErrorToCause(error), error,
                                  archive.GetFile()->GetFilePath());
        }
        read.resize(delivered);
        bytes = read;
    }

    void OnCommand() { Calls().push_back("document"); }

protected:
    const CCmdMap* GetCmdMap() const override {
        using E = CCmdEntry;
        // Built on the first call and then reused, so the returned address stays valid. The
        // qualified call fetches the base class's map without virtual dispatch, which would lead
        // back into this function.
        static const CCmdMap map(CDocument::GetCmdMap(),
                                 {
                                     E::Command(ID_ALL, &TestDocument::OnCommand),
                                     E::Command(ID_DOC_ON, &TestDocument::OnCommand),
                                     E::Command(ID_VIEW_DISABLED, &TestDocument::OnCommand),
                                 });
        return &map;
    }
};

class TestView : public CView {
public:
    // Printing steps and ordinary draws share this list in the order they happen, so a test clears
    // it before the part it wants to compare.
    std::vector<std::string> printSteps;
    bool throwInDraw = false;

    void OnDraw(CDC* dc) override {
        // Logged before the possible throw, so an abandoned paint still leaves its entry.
        printSteps.push_back(dc->IsPrinting() ? "draw-printing" : "draw");
        if (throwInDraw) throw std::runtime_error("paint failure");
    }
    bool OnPreparePrinting(CPrintInfo* info) override {
        // Logged before DoPreparePrinting, which may show a dialog or report a missing printer; a
        // print that stops there leaves "prepare" as its only step.
        printSteps.push_back("prepare");
        return DoPreparePrinting(info);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { printSteps.push_back("begin"); }
    void OnEndPrinting(CDC*, CPrintInfo*) override { printSteps.push_back("end"); }

    void OnCommand() { Calls().push_back("view"); }
    // Turns off ID_VIEW_DISABLED although the view has a command handler for it. Routing stops
    // here, so the document's handler for the same id is not reached either.
    void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(false); }
    void OnThrow() { throw std::runtime_error("Le capteur est introuvable."); }
    void OnThrowEmpty() { throw std::runtime_error(""); }

protected:
    const CCmdMap* GetCmdMap() const override {
        using E = CCmdEntry;
        // Both print ids go to the same base handler, CView::OnFilePrint.
        static const CCmdMap map(CView::GetCmdMap(),
                                 {
                                     E::Command(ID_ALL, &TestView::OnCommand),
                                     E::Command(ID_VIEW_DISABLED, &TestView::OnCommand),
                                     E::Update(ID_VIEW_DISABLED, &TestView::OnUpdateDisabled),
                                     E::Command(ID_TEST_THROW, &TestView::OnThrow),
                                     E::Command(ID_TEST_THROW_EMPTY, &TestView::OnThrowEmpty),
                                     E::Command(ID_FILE_PRINT, &CView::OnFilePrint),
                                     E::Command(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint),
                                 });
        return &map;
    }
};

class TestFrame : public CFrameWnd {
public:
    bool failCreate = false;
    int OnCreate(CREATESTRUCT& cs, CCreateContext* context) override {
        // Fails before the base class does any of its work, which lets a test see how the
        // framework copes with a frame that cannot be created.
        if (failCreate) return -1;
        return CFrameWnd::OnCreate(cs, context);
    }
    void OnCommand() { Calls().push_back("frame"); }

protected:
    const CCmdMap* GetCmdMap() const override {
        using E = CCmdEntry;
        static const CCmdMap map(CFrameWnd::GetCmdMap(),
                                 {
                                     E::Command(ID_ALL, &TestFrame::OnCommand),
                                     E::Command(ID_DOC_ON, &TestFrame::OnCommand),
                                     E::Command(ID_FRAME_ON, &TestFrame::OnCommand),
                                 });
        return &map;
    }
};

// Application with a single template that creates the three test classes. The frame factory
// captures `this`, so the object must stay where it was built.
class TestApp : public CWinApp {
public:
    bool failFrameCreation = false;

    TestApp() : CWinApp(QStringLiteral("Obturon3")) {
        SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
        AddDocTemplate(std::make_unique<CSingleDocTemplate>(
            kResourceId, [] { return std::make_unique<TestDocument>(); },
            [this] {
                auto frame = std::make_unique<TestFrame>();
                // Read each time a frame is made, not when the application is built, so a test can
                // set failFrameCreation at any point before it opens a document.
                frame->failCreate = failFrameCreation;
                return frame;
            },
            [] { return new TestView; }));
    }

    TestDocument* Document() const {
        // The cast is unchecked and relies on the template's factory creating TestDocument and
        // nothing else. The same holds for the frame and view below.
        return static_cast<TestDocument*>(GetDocTemplate()->GetDocument());
    }
    TestFrame* Frame() const { return static_cast<TestFrame*>(GetDocTemplate()->GetFrame()); }
    // Goes through the frame without checking it, so it may be called only once a document has
    // been opened successfully.
    TestView* View() const { return static_cast<TestView*>(Frame()->GetActiveView()); }

    void OnCommand() { Calls().push_back("application"); }

protected:
    const CCmdMap* GetCmdMap() const override {
        using E = CCmdEntry;
        // The ids overlap with those of the other classes: ID_ALL is listed in all four maps,
        // ID_APP_ONLY only here. The application therefore logs a command only when no earlier
        // class took it.
        static const CCmdMap map(CWinApp::GetCmdMap(),
                                 {
                                     E::Command(ID_FILE_NEW, &CWinApp::OnFileNew),
                                     E::Command(ID_FILE_OPEN, &CWinApp::OnFileOpen),
                                     E::Command(ID_ALL, &TestApp::OnCommand),
                                     E::Command(ID_DOC_ON, &TestApp::OnCommand),
                                     E::Command(ID_FRAME_ON, &TestApp::OnCommand),
                                     E::Command(ID_APP_ONLY, &TestApp::OnCommand),
                                 });
        return &map;
    }
};

// Settings in a temporary folder, message boxes answered at once, and the
// open dialog answering with `chosenPath`.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(configDir.isValid());
        ASSERT_TRUE(filesDir.isValid());
        // Keeps tests away from the user's own settings. A TestApp member of a derived fixture is
        // already constructed at this point, but has not yet opened a document.
        CProfileFile::SetConfigFolder(configDir.path());
        CStringTable::Reset();
        CStringTable::Register({{kResourceId, "Obturon3\n\nObturon\n\n\nObturon3.Document\n"}});
        Calls().clear();
        // The lambda uses this fixture, so TearDown must put the earlier hook back before the
        // object goes. chosenPath is read when the dialog is asked for, so a test can set it just
        // before the command.
        previousOpenHook = AfxDialogHooks::SetOpenFileHook([this](QWidget*) {
            ++openDialogs;
            return chosenPath;
        });
    }
    void TearDown() override {
        AfxDialogHooks::SetOpenFileHook(std::move(previousOpenHook));
        CStringTable::Reset();
    }

    QtTempFolder configDir;
    QtTempFolder filesDir;
    MessageBoxRecorder boxes;
    QString chosenPath;
    int openDialogs = 0;
    AfxDialogHooks::OpenFileHook previousOpenHook;
};

// Runs `drive` on the modal dialog of type Dialog once it is up (a timer
// fires inside its loop); the dialog is rejected afterwards if `drive` left it
// open.
template <class Dialog>
void WhenModal(std::function<void(Dialog*)> drive) {
    // Call this before the code that opens the dialog, since that code blocks until the dialog
    // closes. `drive` is copied into the timer because this function returns long before it fires.
    QTimer::singleShot(50, [drive] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // Null both when no modal dialog is up and when it has another type. The failure leaves
        // only this lambda, so `drive` is not run.
        ASSERT_NE(dialog, nullptr);
        drive(dialog);
        // Without this, a dialog left open would keep its loop running and the test would hang.
        if (dialog->isVisible()) dialog->reject();
    });
}

// A document open in the test application, with the framework's real open
// dialog in place of the hook.
class RealDialogsFrameworkTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Discards the hook the base SetUp has just installed. The one from before the test is
        // still in previousOpenHook, and TearDown restores it.
        AfxDialogHooks::SetOpenFileHook(nullptr);
        app.OnFileNew();
        ASSERT_NE(app.Frame(), nullptr);
    }
    TestApp app;
};

}  // namespace harness
