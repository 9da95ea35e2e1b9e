#include "ModelCommands.h"

#include "CameraModels.h"
#include "ResourceIds.h"
#include "SharedState.h"

namespace {

constexpr ModelCommand kModelCommands[] = {
    {kCameraD70, "D70", ID_APPAREIL_D70, ID_BUTTON_D70, 2},
    {kCameraD50, "D50", ID_APPAREIL_D50, ID_BUTTON_D50, 3},
    {kCameraD2H, "D2H(s)", ID_APPAREIL_D2HS, ID_BUTTON_D2HS, 1},
    {kCameraD2X, "D2X", ID_APPAREIL_D2X, ID_BUTTON_D2X, 0},
    {kCameraD200, "D200", ID_APPAREIL_D200, ID_BUTTON_D200, 4},
};

}  // namespace

std::span<const ModelCommand> ModelCommands() {
    return kModelCommands;
}

std::vector<const ModelCommand*> ModelCommandsInMenuOrder() {
    std::vector<const ModelCommand*> rows;
    for (const CameraModel& model : CameraModels()) {
        if (const ModelCommand* command = ModelCommandByCode(model.code)) rows.push_back(command);
    }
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
        if (command.menuId == commandId || command.buttonId == commandId) return &command;
    }
    return nullptr;
}
