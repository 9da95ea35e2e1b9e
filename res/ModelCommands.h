#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// How the window offers each camera model of CameraModels(): its item in the
// "Appareil" menu and its toolbar button. The menu lists the models in the
// order of CameraModels(); the toolbar in the order of `toolBarSlot`, each
// button showing a camera with the model's short name across it, drawn into
// the toolbar strip at build time. No Qt here: the tools that draw the strip
// and write the documents' model lists read this table too.
struct ModelCommand {
    std::int32_t modelCode;  // CameraModelCode
    const char* menuText;    // "D2H(s)"
    int menuId;              // the "Appareil" menu item's command
    int buttonId;            // the toolbar button's command
    int toolBarSlot;         // 0 for the leftmost model button
    // The colours (0xAARRGGBB) of the short name's letters on the button:
    // one per letter, the last one for the letters after it; 0 ends the list.
    std::array<std::uint32_t, 3> buttonLetterColours;
};

std::span<const ModelCommand> ModelCommands();

// The rows in menu order: the order of CameraModels().
std::vector<const ModelCommand*> ModelCommandsInMenuOrder();

// The rows in toolbar order: by `toolBarSlot`.
std::vector<const ModelCommand*> ModelCommandsInToolBarOrder();

// The row of `modelCode`, or nullptr for a model the window does not offer.
const ModelCommand* ModelCommandByCode(std::int32_t modelCode);

// The row whose menu item or toolbar button gives `commandId`, or nullptr.
const ModelCommand* ModelCommandById(int commandId);
