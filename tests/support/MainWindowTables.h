/*
 * Holds the expected menus, toolbar and keys as constant tables tied together by command number.
 * One command may appear in several of them: 57601 is a menu item, a button and Ctrl+O, and its
 * prompt is repeated word for word in the menu and toolbar tables, so a change to one row usually
 * means changing its counterparts. A number is no unique key in the key table, where 57643 has
 * both Ctrl+Z and Alt+Backspace.
 */
#pragma once

#include <utility>
#include <vector>

// The main window's menus, toolbar and keys as the user must find them: one
// statement for the tests of the resource tables and of the built window.
namespace MainWindowTables {

// In `text`, & precedes the mnemonic letter and a tab separates the label from the shortcut shown
// beside it. Separators have a null prompt as well, so test `text` before using either string.
struct MenuItem {
    const char* text;  // nullptr: separator
    int commandId;
    const char* prompt;
};

struct Menu {
    const char* title;
    std::vector<MenuItem> items;
};

// Rows stand in display order, separators included, so an index counts them too: "&Quitter" is
// item 4 of its menu, not 3. Numbers don't follow position, as D2H(s) is 32773 and D2X 32779.
inline const std::vector<Menu> kMenus = {
    {"&Fichier",
     {
         {"&Ouvrir...\tCtrl+O", 57601, "Ouvre un document existant"},
         {"&Historique d'un dossier...", 32782,
          "Montre les déclenchements de chaque appareil au fil des photos d'un dossier"},
         {"&Lire l'appareil branché...", 32783,
          "Lit le nombre de déclenchements de l'appareil branché en USB ou joint par son Wi-Fi"},
         {nullptr, 0, nullptr},
         {"&Quitter", 57665, "Ferme l'application ; propose d'enregistrer les documents"},
     }},
    {"Appareil",
     {
         {"D70", 32771, ""},
         {"D50", 32772, ""},
         {"D2H(s)", 32773, ""},
         {"D2X", 32779, ""},
         {"D200", 32781, ""},
     }},
    {"&Affichage",
     {
         {"&Barre d'outils", 59392, "Affiche ou masque la barre d'outils"},
         {"Barre d'é&tat", 59393, "Affiche ou masque la barre d'état"},
     }},
    {"&?",
     {
         {"&Rubriques de l'aide", 57667, "Liste les rubriques de l'aide"},
         {"Mode d'emploi", 32777, ""},
         {nullptr, 0, nullptr},
         {"&A propos de Obturon3...", 57664,
          "Affiche des informations sur le programme, le numéro de version et le copyright"},
     }},
};

// A separator has null strings, so check `commandId` before reading them.
struct Button {
    int commandId;  // 0: separator
    const char* tooltip;
    const char* prompt;
};

// The five buttons between the separators have commands found in neither the menus nor the keys.
inline const std::vector<Button> kToolBar = {
    {57601, "Ouvrir", "Ouvre un document existant"},
    {0, nullptr, nullptr},
    {32778, "", ""},
    {32774, "", ""},
    {32775, "", ""},
    {32776, "", ""},
    {32780, "", ""},
    {0, nullptr, nullptr},
    {57664, "A propos de",
     "Affiche des informations sur le programme, le numéro de version et le copyright"},
};

// In the order of the key table; key names as QKeySequence::PortableText.
inline const std::vector<std::pair<const char*, int>> kKeys = {
    {"Ctrl+N", 57600},    {"Ctrl+O", 57601},   {"Ctrl+S", 57603},
    {"Ctrl+P", 57607},    {"Ctrl+Z", 57643},   {"Ctrl+X", 57635},
    {"Ctrl+C", 57634},    {"Ctrl+V", 57637},   {"Alt+Backspace", 57643},
    {"Shift+Del", 57635}, {"Ctrl+Ins", 57634}, {"Shift+Ins", 57637},
    {"F6", 57680},        {"Shift+F6", 57681}, {"Shift+F1", 57669},
    {"F1", 57670},
};

}  // namespace MainWindowTables
