#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "AfxIds.h"
#include "CFrameWnd.h"
#include "CObturon3Doc.h"
#include "CObturon3View.h"
#include "CProfileFile.h"
#include "CSingleDocTemplate.h"
#include "CStringTable.h"
#include "CWinApp.h"
#include "MessageBoxRecorder.h"
#include "PhotoBytes.h"
#include "QtTempFolder.h"
#include "ResourceIds.h"
#include "SharedState.h"

namespace viewtest {

// Shared state as at start-up.
inline void ResetSharedState() {
    g_nCameraModel = kNoCameraModel;
    g_bPhotoLoaded = 0;
    g_photoBuffer.fill(0);
    g_bFontCreated = 0;
}

// Bytes put into the loaded photo, the rest left as it is.
inline void Put(std::size_t position, const char* text) {
    g_photoBuffer = PhotoBytes(g_photoBuffer).Put(position, text);
}

inline void PutBytes(std::size_t position, std::initializer_list<std::uint8_t> bytes) {
    g_photoBuffer = PhotoBytes(g_photoBuffer).Put(position, bytes);
}

// A loaded photo that the D2 reader reads as 0x00001234 (4660) and the D70
// reader refuses (a "D2" in its model window).
inline void LoadD2Photo() {
    g_photoBuffer.fill(0);
    Put(40, "NIKON D2X");
    PutBytes(100, {0xA7});
    PutBytes(107, {0x00, 0x00, 0x12, 0x34});
    g_bPhotoLoaded = 1;
}

// The program's document, frame and view, with settings in a temporary folder
// and message boxes answered at once.
class ViewProgramTest : public ::testing::Test {
protected:
    class App : public CWinApp {
    public:
        App() : CWinApp(QStringLiteral("Obturon3")) {
            AddDocTemplate(std::make_unique<CSingleDocTemplate>(
                IDR_MAINFRAME, [] { return std::make_unique<CObturon3Doc>(); },
                [] { return std::make_unique<CFrameWnd>(); }, [] { return new CObturon3View; }));
        }

    protected:
        const CCmdMap* GetCmdMap() const override {
            static const CCmdMap map(CWinApp::GetCmdMap(),
                                     {CCmdEntry::Command(ID_FILE_NEW, &CWinApp::OnFileNew)});
            return &map;
        }
    };

    void SetUp() override {
        ASSERT_TRUE(configDir.isValid());
        CProfileFile::SetConfigFolder(configDir.path());
        CStringTable::Reset();
        ResetSharedState();
        app = std::make_unique<App>();
        app->OnFileNew();
        ASSERT_NE(Frame(), nullptr);
        View()->resize(480, 300);
    }
    void TearDown() override {
        app.reset();
        ResetSharedState();
    }

    CFrameWnd* Frame() const { return app->GetDocTemplate()->GetFrame(); }
    CObturon3View* View() const { return static_cast<CObturon3View*>(Frame()->GetActiveView()); }
    CDocument* Document() const { return app->GetDocTemplate()->GetDocument(); }

    QtTempFolder configDir;
    MessageBoxRecorder boxes;
    std::unique_ptr<App> app;
};

}  // namespace viewtest
