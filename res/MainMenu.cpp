/*
 * Lays out the main menu bar as plain data. The "Appareil" menu is made from the model command
 * table, so a model is added there and in CameraModels(), not here.
 */
#include "AfxIds.h"
#include "ModelCommands.h"
#include "ProgramResources.h"
#include "ResourceIds.h"

namespace {

// One item per camera model the window offers.
std::vector<MenuItemTemplate> ModelItems() {
    std::vector<MenuItemTemplate> items;
    for (const ModelCommand* command : ModelCommandsInMenuOrder()) {
        // Copies the pointer, not the text: the table's texts are string literals, which outlive
        // the menu.
        items.push_back({command->menuText, command->menuId});
    }
    return items;
}

}  // namespace

const MenuBarTemplate& ProgramResources::MainMenu() {
    // Built at the first call, then shared by every caller.
    static const MenuBarTemplate menu = {
        {"&Fichier",
         {
             {"&Ouvrir...\tCtrl+O", ID_FILE_OPEN},
             {"&Historique d'un dossier...", ID_FILE_HISTORY},
             {"&Lire l'appareil branché...", ID_FILE_CAMERA},
             {nullptr, 0},
             {"&Quitter", ID_APP_EXIT},
         }},
        {"Appareil", ModelItems()},
        {"&Affichage",
         {
             {"&Barre d'outils", ID_VIEW_TOOLBAR},
             {"Barre d'é&tat", ID_VIEW_STATUS_BAR},
         }},
        {"&?",
         {
             {"&Rubriques de l'aide", ID_HELP_FINDER},
             {"Mode d'emploi", ID_MODE_EMPLOI},
             {nullptr, 0},
             {"&A propos de Obturon3...", ID_APP_ABOUT},
         }},
    };
    return menu;
}
