// framedemo [photo]: the framework's frame with the result view, a minimal
// menu ("Fichier", "Appareil", "Affichage"), Ctrl+N / Ctrl+O / Ctrl+P, and a
// status bar. A photo given on the command line is opened at start;
// FRAMEDEMO_MODEL=1..5 chooses a camera model at start (for screenshots);
// FRAMEDEMO_PDF=page.pdf prints the view to that file once shown.

#include <QKeySequence>

#include "AfxIds.h"
#include "CCommandLineInfo.h"
#include "CFrameWnd.h"
#include "CObturon3Doc.h"
#include "CObturon3View.h"
#include "CSingleDocTemplate.h"
#include "CStatusBar.h"
#include "CWinApp.h"
#include "ResourceIds.h"

namespace {

// The key named after each \t is text for the user; the key itself works through kKeys, so the two
// must be changed together. Ctrl+N and Ctrl+P have no item in this menu.
const MenuBarTemplate kMenus = {
    {"&Fichier", {{"&Ouvrir...\tCtrl+O", ID_FILE_OPEN}, {nullptr, 0}, {"&Quitter", ID_APP_EXIT}}},
    {"Appareil",
     {{"D70", ID_APPAREIL_D70},
      {"D50", ID_APPAREIL_D50},
      {"D2H(s)", ID_APPAREIL_D2HS},
      {"D2X", ID_APPAREIL_D2X},
      {"D200", ID_APPAREIL_D200}}},
    {"&Affichage", {{"Barre d'é&tat", ID_VIEW_STATUS_BAR}}},
};

// toCombined() packs the modifier and the key into the one integer that a row holds.
const AccelTableTemplate kKeys = {
    {(Qt::CTRL | Qt::Key_N).toCombined(), ID_FILE_NEW},
    {(Qt::CTRL | Qt::Key_O).toCombined(), ID_FILE_OPEN},
    {(Qt::CTRL | Qt::Key_P).toCombined(), ID_FILE_PRINT},
};

// In the order of FRAMEDEMO_MODEL, which counts from 1: a value of 3 picks index 2,
// ID_APPAREIL_D2HS. A sixth entry would also need the upper bound in InitInstance raised.
const int kModelCommands[] = {ID_APPAREIL_D70, ID_APPAREIL_D50, ID_APPAREIL_D2HS, ID_APPAREIL_D2X,
                              ID_APPAREIL_D200};

class DemoFrame : public CFrameWnd {
public:
    // The base runs first, so the fixed place and size written here replace whatever it put in cs.
    bool PreCreateWindow(CREATESTRUCT& cs) override {
        if (!CFrameWnd::PreCreateWindow(cs)) return false;
        cs.x = 50;
        cs.y = 50;
        cs.cx = 480;
        cs.cy = 380;
        return true;
    }

    // The menu, keys and status bar are attached only once the base has created the window. A
    // failure of the base or of the status bar is passed on as -1.
    int OnCreate(CREATESTRUCT& cs, CCreateContext* context) override {
        if (CFrameWnd::OnCreate(cs, context) == -1) return -1;
        LoadMenuBar(kMenus);
        LoadAccelTable(kKeys);
        // The count of 4 given to SetIndicators below is this array's length and must follow it.
        static const int indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                         ID_INDICATOR_SCRL};
        if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(indicators, 4)) return -1;
        return 0;
    }

private:
    CStatusBar m_statusBar;
};

class DemoApp : public CWinApp {
public:
    // The order matters: the registry key is set before the profile is loaded from under it, and
    // the template is added before the shell command that needs it to make a document. m_pMainWnd
    // is used only after that command has succeeded.
    bool InitInstance() override {
        SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
        LoadStdProfileSettings(4);
        AddDocTemplate(std::make_unique<CSingleDocTemplate>(
            IDR_MAINFRAME, [] { return std::make_unique<CObturon3Doc>(); },
            [] { return std::make_unique<DemoFrame>(); }, [] { return new CObturon3View; }));
        CCommandLineInfo commandLine;
        ParseCommandLine(commandLine);
        if (!ProcessShellCommand(commandLine)) return false;
        // An unset or non-numeric variable reads as 0, which the range test below rejects along
        // with 6 and above.
        const int model = qEnvironmentVariableIntValue("FRAMEDEMO_MODEL");
        if (model >= 1 && model <= 5) m_pMainWnd->SendCommand(kModelCommands[model - 1]);
        m_pMainWnd->show();
        // The target is set before the command is sent, so that the print finds the file name.
        if (const QString pdf = qEnvironmentVariable("FRAMEDEMO_PDF"); !pdf.isEmpty()) {
            SetPrintTarget({}, pdf);
            m_pMainWnd->SendCommand(ID_FILE_PRINT_DIRECT);
        }
        return true;
    }

protected:
    const CCmdMap* GetCmdMap() const override {
        // Static, so the address returned stays valid after the call; the base's map is passed in
        // as the one this map extends.
        static const CCmdMap map(CWinApp::GetCmdMap(),
                                 {
                                     CCmdEntry::Command(ID_FILE_NEW, &CWinApp::OnFileNew),
                                     CCmdEntry::Command(ID_FILE_OPEN, &CWinApp::OnFileOpen),
                                 });
        return &map;
    }
};

}  // namespace

int main(int argc, char** argv) {
    DemoApp app;
    return app.Run(argc, argv);
}
