#include "ProgramResources.h"

// The build names the desktop entry, the metadata and the icons after the
// same id (OBTURON3_APP_ID in the top-level CMakeLists.txt).
const char* ProgramResources::DesktopId() {
    return OBTURON3_APP_ID;
}
