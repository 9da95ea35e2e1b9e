#include <gtest/gtest.h>

#include <QApplication>

#include "CWinApp.h"

int main(int argc, char* argv[]) {
    // Test discovery runs the program outside ctest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CWinApp::InstallFrenchTranslations();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
