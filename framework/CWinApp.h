#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "CCmdTarget.h"
#include "CProfileFile.h"
#include "CRecentFileList.h"
#include "ResourceTemplates.h"

class CCommandLineInfo;
class CDocument;
class CFrameWnd;
class CSingleDocTemplate;

// The application: one per process. Run() makes the QApplication, calls
// InitApplication and InitInstance, runs the event loop and calls
// ExitInstance, which writes the profile.
class CWinApp : public CCmdTarget {
public:
    // An empty name is taken from string 57344 once registered, else from
    // the program file's name.
    explicit CWinApp(const QString& appName = {});
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The whole life of the program; returns the process exit code.
    int Run(int& argc, char** argv);

    // Runs once the QApplication exists, before InitInstance: process-wide
    // set-up such as the language of Qt's own dialogs.
    virtual void InitApplication();
    virtual bool InitInstance();
    virtual int ExitInstance();

    // Start-up services.
    // Loads Qt's own translations for `locale` (file, print and message
    // dialogs), then the program's: `programTranslation` is the path of its
    // files without the "_fr.qm" ending (":/i18n/name"). The program's is asked
    // first: it gives the framework's texts and those Qt's own lack. Makes
    // `locale` the default locale, whatever the system's. The translators
    // belong to the application and go with it.
    static void InstallTranslations(const QLocale& locale, const QString& programTranslation);
    // Registers the program's strings (and takes the name from 57344 when
    // the constructor was given none).
    void RegisterStrings(const StringTableTemplate& strings);
    void SetRegistryKey(const QString& key);
    // Reads the recent-file list (`maxMRU` entries) and "PreviewPages".
    void LoadStdProfileSettings(int maxMRU = 4);
    // Writes them; errors of the settings file are ignored (see CProfileFile).
    void SaveStdProfileSettings();
    // After an unregister: ExitInstance writes nothing.
    void SuppressProfileSave() { m_bSaveProfile = false; }
    // The profile: <config folder>/<registry key>/<name>.conf.
    CProfileFile Profile() const;

    void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate);
    CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate.get(); }

    // Parses the arguments after the program's name: those Run() was given,
    // decoded by NativeFileName, else QCoreApplication::arguments().
    void ParseCommandLine(CCommandLineInfo& info) const;
    // New or open (creates document, frame and view and shows the frame),
    // print (opened hidden, printed directly, false to end), unregister
    // (false to end), dde (as new). False: the program ends without a window
    // (exit code 1 when an error was reported).
    virtual bool ProcessShellCommand(CCommandLineInfo& info);
    // Removes the profile (file and, when empty, its folder) and says so
    // unless `quiet`; the profile is then not written at exit.
    void Unregister(bool quiet);

    // Framework command handlers (map them in the application's table).
    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();
    // Opens a file in the document (the open flow without the dialog) and
    // enters it in the recent-file list.
    CDocument* OpenDocumentFile(const QString& path);
    void AddToRecentFileList(const QString& path);
    const CRecentFileList& GetRecentFileList() const { return m_recentFiles; }

    // Where direct printing goes: a named printer (empty: the default one),
    // or a PDF file when `outputFile` is set.
    void SetPrintTarget(const QString& printerName, const QString& outputFile = {});
    const QString& GetPrinterName() const { return m_strPrinterName; }
    const QString& GetPrintOutputFile() const { return m_strPrintOutputFile; }

    QString m_strAppName;
    QString m_strRegistryKey;
    CFrameWnd* m_pMainWnd = nullptr;
    int m_nNumPreviewPages = 0;

protected:
    const CCmdMap* GetCmdMap() const override;

private:
    // Opens the file hidden and prints it directly; the program then ends.
    void PrintFromCommandLine(const CCommandLineInfo& info);
    // The template opens the file; an opened one enters the recent-file list.
    CDocument* OpenListedDocument(const QString& path, bool makeVisible);

    std::unique_ptr<CSingleDocTemplate> m_pDocTemplate;
    CRecentFileList m_recentFiles;
    bool m_bNameFromStrings = false;
    bool m_bSaveProfile = true;
    int m_nExitCode = 0;  // 1 when start-up failed on an error
    QString m_strPrinterName;
    QString m_strPrintOutputFile;
    std::optional<QStringList> m_arguments;  // set by Run()
};

// The application object, null when none exists.
CWinApp* AfxGetApp();
// Its main window, null when none.
CFrameWnd* AfxGetMainWnd();
