#include "AfxIds.h"
#include "ProgramResources.h"
#include "ResourceIds.h"

const MenuBarTemplate& ProgramResources::MainMenu() {
    static const MenuBarTemplate menu = {
        {"&Fichier",
         {
             {"&Ouvrir...\tCtrl+O", ID_FILE_OPEN},
             {nullptr, 0},
             {"&Quitter", ID_APP_EXIT},
         }},
        {"Appareil",
         {
             {"D70", ID_APPAREIL_D70},
             {"D50", ID_APPAREIL_D50},
             {"D2H(s)", ID_APPAREIL_D2HS},
             {"D2X", ID_APPAREIL_D2X},
             {"D200", ID_APPAREIL_D200},
         }},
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
