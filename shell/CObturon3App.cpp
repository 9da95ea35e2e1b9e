/*
 * Takes the program from its first settings to a visible main window. InitInstance names the data
 * folder, desktop file and profile, registers the document template, and only then runs the shell
 * command read from the arguments. A folder among those arguments travels a separate way: it is
 * taken out before the shell command runs and opened last, over the window already shown.
 */
#include "CObturon3App.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>

#include "AfxIds.h"
#include "CAboutDialog.h"
#include "CCommandLineInfo.h"
#include "CHelpEngine.h"
#include "CMainFrame.h"
#include "CObturon3Doc.h"
#include "CObturon3View.h"
#include "CSingleDocTemplate.h"
#include "CUsageDialog.h"
#include "DisplayCheck.h"
#include "FolderHistory.h"
#include "ProgramResources.h"
#include "ResourceIds.h"

CObturon3App::CObturon3App() = default;

void CObturon3App::InstallFrenchTranslations() {
    InstallTranslations(QLocale(QLocale::French, QLocale::France),
                        QString::fromLatin1(ProgramResources::kTranslation));
}

void CObturon3App::InitApplication() {
    InstallFrenchTranslations();
}

bool CObturon3App::InitInstance() {
    DisplayCheck::PlatformStarted();
    RegisterStrings(ProgramResources::StringTable());
    // Installed, the help document lives in <prefix>/share/obturon3.
    CHelpEngine::SetDataFolderName(QStringLiteral("obturon3"));
    // Desktops match the window with its launcher (and its icons) by this name.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ProgramResources::DesktopId()));
    // The view's "Mode d'emploi" command shows the usage box, which lives here.
    CObturon3View::SetUsageDialogRunner([] {
        CUsageDialog usage;
        usage.DoModal();
    });

    SetRegistryKey(QString::fromLatin1(kRegistryKey));
    LoadStdProfileSettings(kRecentFileCount);

    AddDocTemplate(std::make_unique<CSingleDocTemplate>(
        IDR_MAINFRAME, [] { return std::make_unique<CObturon3Doc>(); },
        [] { return std::make_unique<CMainFrame>(); }, [] { return new CObturon3View; }));

    CCommandLineInfo commandLine;
    ParseArguments(commandLine);
    // Must come before ProcessShellCommand: it rewrites the command, so that a folder is not
    // opened as if it were a photo.
    const QString folder = TakeFolder(commandLine);
    // On failure nothing below runs, so m_pMainWnd is neither shown nor used.
    if (!ProcessShellCommand(commandLine)) return false;

    m_pMainWnd->show();
    // Paint at once; a window not yet on screen paints as soon as it is.
    const QWindow* window = m_pMainWnd->windowHandle();
    if (window != nullptr && window->isExposed()) m_pMainWnd->repaint();
    if (!folder.isEmpty()) FolderHistory::Open(folder, m_pMainWnd);
    return true;
}

// For a file, a missing path or another command, `info` stays as it is and the result is empty.
// With "/photos" naming a folder, FileOpen becomes FileNew and "/photos" is returned;
// m_strFileName keeps its value.
QString CObturon3App::TakeFolder(CCommandLineInfo& info) {
    if (info.m_nShellCommand != CCommandLineInfo::FileOpen ||
        !QFileInfo(info.m_strFileName).isDir()) {
        return {};
    }
    info.m_nShellCommand = CCommandLineInfo::FileNew;
    return info.m_strFileName;
}

void CObturon3App::ParseArguments(CCommandLineInfo& info) const {
    // What counts is whether SetArguments was called: an empty list given there still replaces the
    // process's own arguments.
    if (m_arguments) {
        info.ParseCommandLine(*m_arguments);
    } else {
        ParseCommandLine(info);
    }
}

void CObturon3App::OnAppAbout() {
    CAboutDialog about;
    about.DoModal();
}

const CCmdMap* CObturon3App::GetCmdMap() const {
    // Built at the first call on top of the base class's map, and static so that the pointer
    // returned stays valid.
    static const CCmdMap map(CWinApp::GetCmdMap(),
                             {
                                 CCmdEntry::Command(ID_APP_ABOUT, &CObturon3App::OnAppAbout),
                                 CCmdEntry::Command(ID_FILE_NEW, &CWinApp::OnFileNew),
                                 CCmdEntry::Command(ID_FILE_OPEN, &CWinApp::OnFileOpen),
                             });
    return &map;
}
