/*
 * Lets two early checks end the process with their own status, and builds the application only
 * when neither returns one.
 */
#include <iostream>

#include "CObturon3App.h"
#include "DisplayCheck.h"
#include "InfoOptions.h"

int main(int argc, char** argv) {
    if (const std::optional<int> status = InfoOptions::Handle(argc, argv, std::cout)) {
        return *status;
    }
    if (const std::optional<int> status = DisplayCheck::Check(argc, argv, std::cerr)) {
        return *status;
    }
    DisplayCheck::InstallPlatformFailureHandler();
    CObturon3App app;
    return app.Run(argc, argv);
}
