#include "AfxIds.h"
#include "ProgramResources.h"
#include "ResourceIds.h"

// The models in toolbar order: D2X, D2H(s), D70, D50, D200.
const ToolBarTemplate& ProgramResources::MainToolBar() {
    LoadPictures();
    static const ToolBarTemplate toolBar = {
        ":/res/toolbar.png",
        32,
        32,
        39,
        39,
        {ID_FILE_OPEN, 0, ID_BUTTON_D2X, ID_BUTTON_D2HS, ID_BUTTON_D70, ID_BUTTON_D50,
         ID_BUTTON_D200, 0, ID_APP_ABOUT},
    };
    return toolBar;
}
