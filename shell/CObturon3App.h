#pragma once

#include <QStringList>
#include <optional>

#include "CWinApp.h"

// The application: names the profile, registers the one document template
// (document, main frame, view), processes the command line and shows the main
// window. Its own command is the About box.
class CObturon3App : public CWinApp {
public:
    static constexpr const char* kRegistryKey = "Local AppWizard-Generated Applications";
    static constexpr int kRecentFileCount = 4;

    CObturon3App();

    // The program's language, French, also for Qt's own dialogs.
    static void InstallFrenchTranslations();

    void InitApplication() override;
    bool InitInstance() override;

    // Shows the About box over the main window.
    void OnAppAbout();

    // Processes these arguments (without the program's name) instead of the
    // process's own: for running the program inside another one, as tests do.
    void SetArguments(const QStringList& arguments) { m_arguments = arguments; }

protected:
    const CCmdMap* GetCmdMap() const override;

private:
    void ParseArguments(CCommandLineInfo& info) const;
    // A folder named to open: the main window starts empty and the folder's
    // history window opens over it. The folder, or empty.
    static QString TakeFolder(CCommandLineInfo& info);

    std::optional<QStringList> m_arguments;
};
