#include "CWinApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QScopeGuard>
#include <QTranslator>
#include <cstdio>
#include <mutex>

#include "AfxDialogHooks.h"
#include "AfxIds.h"
#include "CCommandLineInfo.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CMessageBox.h"
#include "CProfileFile.h"
#include "CSingleDocTemplate.h"
#include "CStringTable.h"
#include "CView.h"
#include "DeferredIconStyle.h"
#include "FontconfigPreload.h"
#include "NativeFileName.h"

namespace {

CWinApp* g_pApp = nullptr;

// Installs the translation `name`_<language>.qm of `folder` for `locale`,
// owned by `application`; a missing file installs nothing.
void InstallTranslator(QCoreApplication* application, const QLocale& locale, const QString& name,
                       const QString& folder) {
    auto* translator = new QTranslator(application);
    if (translator->load(locale, name, QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace

CWinApp* AfxGetApp() {
    return g_pApp;
}

CFrameWnd* AfxGetMainWnd() {
    return g_pApp != nullptr ? g_pApp->m_pMainWnd : nullptr;
}

CWinApp::CWinApp(const QString& appName) : m_strAppName(appName) {
    if (m_strAppName.isEmpty()) {
        m_bNameFromStrings = true;
        if (CStringTable::Has(AFX_IDS_APP_TITLE)) m_strAppName = AfxLoadString(AFX_IDS_APP_TITLE);
    }
    g_pApp = this;
}

CWinApp::~CWinApp() {
    m_pDocTemplate.reset();
    if (g_pApp == this) g_pApp = nullptr;
}

int CWinApp::Run(int& argc, char** argv) {
    // The menu bar lives in the frame window, as the frame's layout expects.
    // Asking the desktop for a global menu would also start a D-Bus session
    // (or try to launch one) before the first paint.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    FontconfigPreload fontconfig;
    QApplication application(argc, argv);
    // The thread ends before the application goes, however this ends.
    const auto fontconfigFirst = qScopeGuard([&fontconfig] { fontconfig.Finish(); });
    // Before any widget: the bars' overflow arrows wait until first drawn.
    QApplication::setStyle(new DeferredIconStyle(QApplication::style()));
    // What Qt left of the arguments, by their bytes: a file name that is not
    // valid UTF-8 must still open.
    m_arguments.emplace();
    for (int i = 1; i < argc; ++i) m_arguments->append(NativeFileName::Decode(argv[i]));
    if (m_strAppName.isEmpty()) m_strAppName = QCoreApplication::applicationName();
    fontconfig.FillFontDatabase();
    InitApplication();
    int exitCode = 0;
    if (InitInstance()) {
        application.exec();
    }
    exitCode = ExitInstance();
    // Every window goes before the QApplication does.
    m_pDocTemplate.reset();
    return exitCode;
}

void CWinApp::InitApplication() {}

bool CWinApp::InitInstance() {
    return true;
}

int CWinApp::ExitInstance() {
    if (m_bSaveProfile) SaveStdProfileSettings();
    return m_nExitCode;
}

void CWinApp::InstallTranslations(const QLocale& locale, const QString& programTranslation) {
    // The translators outlive every dialog: the application owns them. A
    // later application (tests make one after another) gets its own.
    static QPointer<QCoreApplication> installedFor;
    QLocale::setDefault(locale);
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || installedFor == application) return;
    installedFor = application;
    InstallTranslator(application, locale, QStringLiteral("qtbase"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Installed last, asked first.
    const QFileInfo program(programTranslation);
    InstallTranslator(application, locale, program.fileName(), program.path());
}

void CWinApp::RegisterStrings(const StringTableTemplate& strings) {
    CStringTable::Register(strings);
    if (m_bNameFromStrings && CStringTable::Has(AFX_IDS_APP_TITLE)) {
        m_strAppName = AfxLoadString(AFX_IDS_APP_TITLE);
    }
}

void CWinApp::SetRegistryKey(const QString& key) {
    m_strRegistryKey = key;
}

CProfileFile CWinApp::Profile() const {
    const QString organization = m_strRegistryKey.isEmpty() ? m_strAppName : m_strRegistryKey;
    CProfileFile profile(CProfileFile::PathFor(organization, m_strAppName));
    if (profile.Path().isEmpty()) {
        // Said once a run, the first time the settings are looked for.
        static std::once_flag said;
        std::call_once(said, [this] {
            std::fputs(qPrintable(m_strAppName +
                                  QStringLiteral(" : aucun dossier personnel utilisable "
                                                 "(HOME), les réglages ne sont pas gardés.\n")),
                       stderr);
        });
    }
    return profile;
}

void CWinApp::LoadStdProfileSettings(int maxMRU) {
    m_recentFiles = CRecentFileList(maxMRU);
    // A missing, corrupt or unreadable profile reads as empty.
    Profile().Read([this](const CProfileText& profile) {
        m_recentFiles.ReadList(profile);
        m_nNumPreviewPages =
            profile.Value(CProfileText::kSettingsSection, CProfileText::kPreviewPagesKey).toInt();
    });
}

void CWinApp::SaveStdProfileSettings() {
    // A profile that cannot be written, or that is not ours to replace, is
    // left as it is, without a word.
    Profile().Update([this](CProfileText& profile) {
        m_recentFiles.WriteList(profile);
        if (m_nNumPreviewPages != 0) {
            profile.SetValue(CProfileText::kSettingsSection, CProfileText::kPreviewPagesKey,
                             QString::number(m_nNumPreviewPages));
        }
    });
}

void CWinApp::Unregister(bool quiet) {
    const QString fileName = Profile().Path();
    if (!fileName.isEmpty()) {
        QFile::remove(fileName);                           // a link goes, never what it leads to
        QDir().rmdir(QFileInfo(fileName).absolutePath());  // fails while other files are there
    }
    SuppressProfileSave();
    if (!quiet) AfxMessageBox(AFX_IDP_UNREG_DONE);
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate) {
    m_pDocTemplate = std::move(docTemplate);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const {
    if (m_arguments) {
        info.ParseCommandLine(*m_arguments);
        return;
    }
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) arguments.removeFirst();
    info.ParseCommandLine(arguments);
}

bool CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
    switch (info.m_nShellCommand) {
        case CCommandLineInfo::FileNew:
        case CCommandLineInfo::FileDDE:  // no one will send a later request: start as new
            OnFileNew();
            break;
        case CCommandLineInfo::FileOpen:
            OpenDocumentFile(info.m_strFileName);
            break;
        case CCommandLineInfo::FilePrint:
        case CCommandLineInfo::FilePrintTo:
            PrintFromCommandLine(info);
            return false;
        case CCommandLineInfo::AppUnregister:
            Unregister(info.m_bRunEmbedded);
            return false;
        case CCommandLineInfo::FileNothing:
            return true;
    }
    if (m_pMainWnd == nullptr) {
        m_nExitCode = 1;
        return false;
    }
    return true;
}

void CWinApp::PrintFromCommandLine(const CCommandLineInfo& info) {
    if (info.m_strFileName.isEmpty()) {
        AfxMessageBox(AFX_IDP_NO_FILE_TO_PRINT);
        m_nExitCode = 1;
        return;
    }
    if (OpenListedDocument(info.m_strFileName, false) == nullptr) {
        m_nExitCode = 1;
        return;
    }
    if (info.m_nShellCommand == CCommandLineInfo::FilePrintTo) {
        m_strPrinterName = info.m_strPrinterName;
    }
    // Nothing printed (no printer, cancelled, failed): the program ends with an error.
    const CView* view = m_pMainWnd != nullptr ? m_pMainWnd->GetActiveView() : nullptr;
    const int printedBefore = view != nullptr ? view->PrintedJobCount() : 0;
    if (m_pMainWnd != nullptr) m_pMainWnd->SendCommand(ID_FILE_PRINT_DIRECT);
    if (view == nullptr || view->PrintedJobCount() == printedBefore) m_nExitCode = 1;
}

void CWinApp::OnFileNew() {
    if (m_pDocTemplate != nullptr) m_pDocTemplate->OpenDocumentFile({});
}

void CWinApp::OnFileOpen() {
    const QString path = AfxDialogHooks::RunOpenFileDialog(m_pMainWnd);
    if (!path.isEmpty()) OpenDocumentFile(path);
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd != nullptr) m_pMainWnd->close();
}

CDocument* CWinApp::OpenDocumentFile(const QString& path) {
    return OpenListedDocument(path, true);
}

CDocument* CWinApp::OpenListedDocument(const QString& path, bool makeVisible) {
    CDocument* document =
        m_pDocTemplate != nullptr ? m_pDocTemplate->OpenDocumentFile(path, makeVisible) : nullptr;
    if (document != nullptr) AddToRecentFileList(document->GetPathName());
    return document;
}

void CWinApp::AddToRecentFileList(const QString& path) {
    m_recentFiles.Add(path);
}

void CWinApp::SetPrintTarget(const QString& printerName, const QString& outputFile) {
    m_strPrinterName = printerName;
    m_strPrintOutputFile = outputFile;
}

const CCmdMap* CWinApp::GetCmdMap() const {
    static const CCmdMap map(CCmdTarget::GetCmdMap(),
                             {
                                 CCmdEntry::Command(ID_APP_EXIT, &CWinApp::OnAppExit),
                             });
    return &map;
}
