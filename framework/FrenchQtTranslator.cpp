/*
 * Looks up a fixed table of French texts by context and English source, both compared byte for
 * byte. translate walks kFrenchTexts from the top and returns the first row where the two strings
 * match. The table is constant and the class adds no state of its own, so a lookup depends on its
 * arguments alone. A text without a row gets a null QString, which sends Qt on to the next
 * installed translator.
 */
#include "FrenchQtTranslator.h"

#include <cstring>

namespace {

// One row of the table; context and source together are the key. A source that differs from Qt's
// text by a single character, even a full stop, does not match, and the text is then left to the
// other translators. Since the context counts too, "Off" becomes "Non" only under
// QPrintSettingsOutput.
struct FrenchText {
    const char* context;
    const char* source;
    const char* french;
};

// Context and source text as Qt's dialogs ask for them; a source text is
// matched whatever its disambiguation.
constexpr FrenchText kFrenchTexts[] = {
    // Type column of the open dialog.
    {"QAbstractFileIconProvider", "Folder", "Dossier"},
    {"QAbstractFileIconProvider", "Drive", "Lecteur"},
    {"QAbstractFileIconProvider", "Unknown", "Inconnu"},
    // Print dialog, "Options >>".
    {"QPrintSettingsOutput", "Pages", "Pages"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers "
     "separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Indiquez des pages ou des intervalles séparés par des virgules. Un intervalle s'écrit "
     "avec deux numéros séparés par un tiret. Par exemple, 3,5-7,9 imprime les pages 3, 5, 6, "
     "7 et 9."},
    {"QPrintSettingsOutput", "Double Sided Printing", "Recto verso"},
    {"QPrintSettingsOutput", "Off", "Non"},
    {"QPrintSettingsOutput", "Long side binding", "Reliure sur le bord long"},
    {"QPrintSettingsOutput", "Short side binding", "Reliure sur le bord court"},
    {"QPrintDialog", "Invalid Pages Definition", "Pages mal définies"},
    {"QPrintDialog",
     "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' "
     "to define ranges and make sure ranges do not intersect with each other.",
     "%1 ne suit pas la syntaxe attendue. Séparez les pages et les intervalles par « , », "
     "écrivez un intervalle avec « - » et veillez à ce que les intervalles ne se chevauchent "
     "pas."},
    {"QPrintDialog", "Duplex Settings Conflicts", "Réglages du recto verso en conflit"},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?",
     "Des réglages du recto verso sont en conflit. Voulez-vous les corriger ?"},
    // "Propriétés" of the print dialog.
    {"QPrintPropertiesDialog", "Printer Properties", "Propriétés de l'imprimante"},
    {"QPrintPropertiesDialog", "Page Setup Conflicts", "Mise en page en conflit"},
    {"QPrintPropertiesDialog",
     "There are conflicts in page setup options. Do you want to fix them?",
     "Des options de mise en page sont en conflit. Voulez-vous les corriger ?"},
    {"QPrintPropertiesDialog", "Advanced Option Conflicts", "Options avancées en conflit"},
    {"QPrintPropertiesDialog",
     "There are conflicts in some advanced options. Do you want to fix them?",
     "Des options avancées sont en conflit. Voulez-vous les corriger ?"},
    {"QPrintPropertiesWidget", "Advanced", "Avancé"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Des options sont en conflit. Veuillez les corriger."},
    {"QCupsJobWidget", "Banner page at start", "Page de garde au début"},
    {"QCupsJobWidget", "Banner page at end", "Page de garde à la fin"},
    // Paper sizes that Qt's translation keeps in English words. Names of
    // formats (Legal, Ledger, Executive, Folio, Quarto...) stay as they are.
    {"QPageSize", "Letter Plus", "Lettre Plus"},
    {"QPageSize", "Letter Small", "Lettre réduit"},
    {"QPageSize", "A4 Small", "A4 réduit"},
    {"QPageSize", "PRC 32K Big", "PRC 32K grand"},
    {"QPageSize", "Statement", "Relevé"},
    {"QPageSize", "Architect A", "Architecture A"},
    {"QPageSize", "Architect B", "Architecture B"},
    {"QPageSize", "Architect C", "Architecture C"},
    {"QPageSize", "Architect D", "Architecture D"},
    {"QPageSize", "Architect E", "Architecture E"},
};

}  // namespace

// The plural count is ignored, as no row has plural forms. A "%1" in the French text is returned
// as it stands, for the caller to fill in, so a translated row must keep it.
QString FrenchQtTranslator::translate(const char* context, const char* sourceText, const char*,
                                      int) const {
    // strcmp must not be given a null pointer.
    if (context == nullptr || sourceText == nullptr) return {};
    for (const FrenchText& text : kFrenchTexts) {
        if (std::strcmp(text.context, context) == 0 && std::strcmp(text.source, sourceText) == 0) {
            // The literals hold accented letters as UTF-8; read as Latin-1, each "é" would show as
            // two characters.
            return QString::fromUtf8(text.french);
        }
    }
    // Null rather than empty: Qt takes the first answer that is not null, so an empty one would
    // blank the text.
    return {};
}
