#include "AfxIds.h"
#include "ProgramResources.h"
#include "ResourceIds.h"

// The model commands and the usage command have no string: their menu items
// show no prompt and their buttons no tooltip. A command's string is its
// status-bar prompt, a line feed, then its tooltip.
const StringTableTemplate& ProgramResources::StringTable() {
    static const StringTableTemplate table = {
        {IDR_MAINFRAME, "Obturon3\n\nObturon\n\n\nObturon3.Document\nObturon Document"},
        {AFX_IDS_APP_TITLE, "Obturon3"},
        {AFX_IDS_IDLEMESSAGE, "Pour l'aide, appuyez sur F1"},
        {AFX_IDS_HELPMODEMESSAGE, "Sélectionnez un objet sur lequel obtenir de l'aide"},
        {ID_FILE_NEW, "Crée un nouveau document\nNouveau"},
        {ID_FILE_OPEN, "Ouvre un document existant\nOuvrir"},
        {ID_FILE_HISTORY,
         "Montre les déclenchements de chaque appareil au fil des photos d'un "
         "dossier\nHistorique d'un dossier"},
        {ID_FILE_CAMERA,
         "Lit le nombre de déclenchements de l'appareil branché en USB ou joint par son "
         "Wi-Fi\nLire l'appareil branché"},
        {ID_FILE_PRINT, "Imprime le document actif\nImprimer"},
        {ID_APP_ABOUT,
         "Affiche des informations sur le programme, le numéro de version et le "
         "copyright\nA propos de"},
        {ID_APP_EXIT, "Ferme l'application ; propose d'enregistrer les documents\nQuitter"},
        {ID_HELP_FINDER, "Liste les rubriques de l'aide\nRubriques de l'aide"},
        {ID_VIEW_TOOLBAR, "Affiche ou masque la barre d'outils\nBarre d'outils"},
        {ID_VIEW_STATUS_BAR, "Affiche ou masque la barre d'état\nBarre d'état"},
        {ID_INDICATOR_CAPS, "MAJ"},
        {ID_INDICATOR_NUM, "NUM"},
        {ID_INDICATOR_SCRL, "DEF"},
    };
    return table;
}
