#include <gtest/gtest.h>

#include <QApplication>

#include "CWinApp.h"
#include "ProgramResources.h"
#include "QtTempFolder.h"

int main(int argc, char* argv[]) {
    // Test discovery runs the program outside ctest's environment: stay
    // headless and away from the user's settings there too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QtTempFolder configHome;
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    }
    QApplication app(argc, argv);
    CWinApp::InstallTranslations(QLocale(QLocale::French, QLocale::France),
                                 QString::fromLatin1(ProgramResources::kTranslation));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
