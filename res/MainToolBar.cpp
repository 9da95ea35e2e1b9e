#include "AfxIds.h"
#include "ModelCommands.h"
#include "ProgramResources.h"

namespace {

// Open, the model buttons in slot order, about; separators between the groups.
std::vector<int> ToolBarButtons() {
    std::vector<int> buttons = {ID_FILE_OPEN, 0};
    for (const ModelCommand* command : ModelCommandsInToolBarOrder()) {
        buttons.push_back(command->buttonId);
    }
    buttons.insert(buttons.end(), {0, ID_APP_ABOUT});
    return buttons;
}

}  // namespace

// The strip holds one picture per button, separators excepted, in button order.
const ToolBarTemplate& ProgramResources::MainToolBar() {
    LoadPictures();
    static const ToolBarTemplate toolBar = {
        ":/res/toolbar.png", 32, 32, 39, 39, ToolBarButtons(),
    };
    return toolBar;
}
