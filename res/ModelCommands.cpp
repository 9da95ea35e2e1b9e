#include "ModelCommands.h"

#include <algorithm>

#include "CameraModels.h"
#include "ResourceIds.h"
#include "SharedState.h"

namespace {

// Letter colours of the buttons, from the sixteen VGA colours of the strip.
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kYellow = 0xFFFFFF00;
constexpr std::uint32_t kAqua = 0xFF00FFFF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// A model added later may give its two command numbers here directly: only
// this row names them.
constexpr ModelCommand kModelCommands[] = {
    {kCameraD70, "D70", ID_APPAREIL_D70, ID_BUTTON_D70, 2, {kYellow}},
    {kCameraD50, "D50", ID_APPAREIL_D50, ID_BUTTON_D50, 3, {kWhite}},
    {kCameraD2H, "D2H(s)", ID_APPAREIL_D2HS, ID_BUTTON_D2HS, 1, {kRed}},
    {kCameraD2X, "D2X", ID_APPAREIL_D2X, ID_BUTTON_D2X, 0, {kRed, kRed, kYellow}},
    {kCameraD200, "D200", ID_APPAREIL_D200, ID_BUTTON_D200, 4, {kAqua}},
#ifdef OBTURON3_MORE_MODEL_COMMANDS
// Rows a test adds: how the window offers a model that reads by another's rule.
#include OBTURON3_MORE_MODEL_COMMANDS
#endif
};

}  // namespace

std::span<const ModelCommand> ModelCommands() {
    return kModelCommands;
}

std::vector<const ModelCommand*> ModelCommandsInMenuOrder() {
    std::vector<const ModelCommand*> rows;
    for (const CameraModel& model : CameraModels()) {
        // A model without a row is left out of the menu. A row whose code is not in CameraModels()
        // is missing here too, yet still gets its toolbar button.
        if (const ModelCommand* command = ModelCommandByCode(model.code)) rows.push_back(command);
    }
    return rows;
}

std::vector<const ModelCommand*> ModelCommandsInToolBarOrder() {
    std::vector<const ModelCommand*> rows;
    for (const ModelCommand& command : kModelCommands) rows.push_back(&command);
    // Sorts by slot, whatever the table's order: D2X (0), D2H(s) (1), D70 (2), D50 (3), D200 (4).
    std::ranges::sort(rows, {}, &ModelCommand::toolBarSlot);
    return rows;
}

const ModelCommand* ModelCommandByCode(std::int32_t modelCode) {
    for (const ModelCommand& command : kModelCommands) {
        if (command.modelCode == modelCode) return &command;
    }
    return nullptr;
}

const ModelCommand* ModelCommandById(int commandId) {
    for (const ModelCommand& command : kModelCommands) {
        // Either number finds the same row: 32771 from the menu and 32775 from the toolbar both
        // give the D70.
        if (command.menuId == commandId || command.buttonId == commandId) return &command;
    }
    return nullptr;
}
