/*
 * Holds the program's two dialogs as plain data: positions and sizes in dialog units, with the
 * texts beside them. Each function builds its template on the first call and returns a reference
 * to that same object afterwards. FindDialog maps a resource id to one of the two, so callers that
 * know only a number reach the same objects. Items without an id keep the default -1, and their
 * order in the list is also the tab order.
 */
#include "ProgramResources.h"
#include "ResourceIds.h"

namespace {

using Kind = DialogItemTemplate::Kind;

// Both dialogs are measured in units of this font, so changing it or the size below rescales their
// boxes along with the text. DialogUnits::TemplateFont picks the face that stands in for it on
// Linux.
constexpr const char* kFont = "MS Sans Serif";
constexpr int kPointSize = 8;

}  // namespace

// Texts are shown exactly as written here, line feeds and doubled blanks
// included.
const DialogTemplate& ProgramResources::AboutDialog() {
    // The Icon item below names its picture by resource path, so the pictures are loaded before
    // the template is handed out. This runs on each call, while the table is built only once.
    LoadPictures();
    // The leading values are positional and follow the fields of DialogTemplate: id, caption,
    // font, point size, width 235, height 233. Swapping the last two would still compile. The
    // named fields of an item must keep their declared order.
    static const DialogTemplate about = {
        IDD_ABOUTBOX,
        "A propos de Obturon",
        kFont,
        kPointSize,
        235,
        233,
        {
            {.kind = Kind::Static,
             .text = "Obturon version 3.03",
             .x = 61,
             .y = 15,
             .cx = 87,
             .cy = 8,
             .group = true,
             .noPrefix = true},
            {.kind = Kind::DefPushButton,
             .id = 1,
             .text = "OK",
             .x = 167,
             .y = 16,
             .cx = 50,
             .cy = 14,
             .group = true,
             .tabStop = true},
            {.kind = Kind::Icon, .text = kIconPath, .x = 21, .y = 19, .cx = 20, .cy = 20},
            {.kind = Kind::Static,
             .text = "Ce programme permet de connaître le nombre de délcenchements réalisés par "
                     "un Nikon D70, à partir d'une photo prise par l'appareil au format jpeg.",
             .x = 41,
             .y = 57,
             .cx = 168,
             .cy = 29,
             .group = true},
            {.kind = Kind::Static,
             .text = "L'utilisation es simple : il suffit d'ouvrir une photo au format jpeg "
                     "prise par l'appareil et le nombre de déclenchements s'inscrit "
                     "automatiquement en hexa et en décimal. \n"
                     "Le programme permet aussi de contrôler le numéro de série interne de "
                     "l'appareil.",
             .x = 41,
             .y = 94,
             .cx = 173,
             .cy = 55,
             .group = true},
            {.kind = Kind::GroupBox, .text = "", .x = 30, .y = 152, .cx = 183, .cy = 46},
            {.kind = Kind::Static,
             .text = "N'utiliser que des photos au format jpeg non retouchées, certains "
                     "logiciels de post traitement altérant les métadonnées  les rendant "
                     "inexploitables par le programme",
             .x = 38,
             .y = 159,
             .cx = 163,
             .cy = 36,
             .group = true},
        },
    };
    return about;
}

const DialogTemplate& ProgramResources::UsageDialog() {
    // The items are placed by hand, so a longer text needs a larger cy and everything under it
    // moved down. The first paragraph starts at 42 and is 50 high, so the second starts at 92; the
    // last ends at 132 + 24 = 156, inside the group box, which ends at 31 + 134 = 165. The button,
    // at 197 + 50 = 247, lines up with the right edge of the box, at 27 + 220.
    static const DialogTemplate usage = {
        IDD_MODE_EMPLOI,
        "Mode d'emploi",
        kFont,
        kPointSize,
        271,
        202,
        {
            {.kind = Kind::DefPushButton,
             .id = 1,
             .text = "OK",
             .x = 197,
             .y = 170,
             .cx = 50,
             .cy = 14,
             .tabStop = true},
            {.kind = Kind::Static,
             .text = "Comment utiliser Obturon ?",
             .x = 25,
             .y = 18,
             .cx = 215,
             .cy = 12,
             .group = true},
            {.kind = Kind::GroupBox, .text = "", .x = 27, .y = 31, .cx = 220, .cy = 134},
            {.kind = Kind::Static,
             .text = "L'utilisation de ce programme est très simple\n"
                     "\n"
                     "- Choisir tout d'abord un appareil en cliquant sur l'icone correspondant.\n"
                     "- Cliquer ensuite sur l'icone de gauche (style NikonView) pour ouvrir la "
                     "boite de dialogue où vous choisirez la photo à charger.",
             .x = 36,
             .y = 42,
             .cx = 205,
             .cy = 50,
             .group = true},
            {.kind = Kind::Static,
             .text = "- Sélectionner la photo qui se chargera en mémoire.\n"
                     "- L'analyse de la photo se fait instantanément, les renseignements "
                     "demandés sont affichés si disponibles (selon le type d'appareil).",
             .x = 36,
             .y = 92,
             .cx = 201,
             .cy = 35,
             .group = true},
            {.kind = Kind::Static,
             .text = "Les métadonnées des D50 , D2X , D2H(s) et D200 ne contiennent aucune "
                     "donnée sur le Numéro de série interne de l'appareil, contrairement à "
                     "celles du D70. ",
             .x = 35,
             .y = 132,
             .cx = 204,
             .cy = 24,
             .group = true},
        },
    };
    return usage;
}

// The pointer leads to a static object: it stays valid until the program ends and must not be
// deleted. An id other than these two gives nullptr, which the caller has to check.
const DialogTemplate* ProgramResources::FindDialog(int id) {
    if (id == IDD_ABOUTBOX) return &AboutDialog();
    if (id == IDD_MODE_EMPLOI) return &UsageDialog();
    return nullptr;
}
