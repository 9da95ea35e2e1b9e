#include "CObturon3App.h"
#include "InfoOptions.h"

int main(int argc, char** argv) {
    if (const std::optional<int> status = InfoOptions::Answer(argc, argv)) {
        return *status;
    }
    CObturon3App app;
    return app.Run(argc, argv);
}
