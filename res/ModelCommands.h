#pragma once

#include <cstdint>
#include <span>
#include <vector>

// How the window offers each camera model of CameraModels(): its item in the
// "Appareil" menu and its toolbar button. The menu lists the models in the
// order of CameraModels(); the toolbar in the order of `toolBarSlot`, each
// button showing the picture of that slot in the toolbar strip.
struct ModelCommand {
    std::int32_t modelCode;  // CameraModelCode
    const char* menuText;    // "D2H(s)"
    int menuId;              // the "Appareil" menu item's command
    int buttonId;            // the toolbar button's command
    int toolBarSlot;         // 0 for the leftmost model button
};

std::span<const ModelCommand> ModelCommands();

// The rows in menu order: the order of CameraModels().
std::vector<const ModelCommand*> ModelCommandsInMenuOrder();

// The row of `modelCode`, or nullptr for a model the window does not offer.
const ModelCommand* ModelCommandByCode(std::int32_t modelCode);

// The row whose menu item or toolbar button gives `commandId`, or nullptr.
const ModelCommand* ModelCommandById(int commandId);
