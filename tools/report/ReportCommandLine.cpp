/*
 * Turns the argument vector into a ReportCommandLine and builds the French help text. Parsing is
 * one pass from left to right that fills the result, followed by checks on how the options
 * combine, which must wait until the last argument is known. A mistake is neither printed nor
 * thrown: it comes back as the Refuse action with a French message for the caller to show. The
 * help text takes its model names, makers and default read count from the shared tables and
 * constants, so those parts follow them, while the option descriptions are literals to keep in
 * step with the parser by hand.
 */
#include "ReportCommandLine.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CameraBodies.h"
#include "CameraModelNames.h"
#include "CameraModels.h"

namespace {

// Used both for the check in JobCount and in the refusal message, so the limit told to the user is
// the one applied. WorkersOf takes the -j value as its thread count unchanged, which makes this
// the bound on what a user can ask for.
constexpr unsigned kMostJobs = 256;

// Starts from a fresh object, so whatever was parsed before the mistake is dropped and a refused
// command line carries only its message.
ReportCommandLine Refuse(std::string error) {
    ReportCommandLine commandLine;
    commandLine.action = ReportCommandLine::Action::Refuse;
    commandLine.error = std::move(error);
    return commandLine;
}

// Accepts plain decimal digits only: from_chars takes no leading space or sign for an unsigned
// value, and reports overflow as an error.
std::optional<unsigned> JobCount(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing text: "8x" parses as 8 but stops before the x. Zero is refused
    // because jobs == 0 already means that no -j was given; 256 passes and 257 does not.
    if (error != std::errc() || end != text.data() + text.size() || value == 0 ||
        value > kMostJobs) {
        return std::nullopt;
    }
    return value;
}

// The value of an option written `--name VALUE`, `--name=VALUE` or `-xVALUE`.
std::optional<std::string_view> OptionValue(int argc, char** argv, int& i, std::string_view name,
                                            std::string_view shortName = {}) {
    // Call this only after IsOption has accepted argv[i] for the same names: the last return
    // relies on it. The views returned point into argv and copy nothing.
    const std::string_view argument = argv[i];
    if (argument == name || (!shortName.empty() && argument == shortName)) {
        if (i + 1 == argc) return std::nullopt;
        // Moving the caller's index on keeps the loop from reading the value again as a path or an
        // option. The next argument is taken whatever it looks like, so "--model --json" asks for
        // a model called "--json".
        return std::string_view(argv[++i]);
    }
    if (argument.starts_with(name) && argument.size() > name.size() &&
        argument[name.size()] == '=') {
        // May be empty, as for "--jobs="; the caller's own check of the value decides what that
        // means.
        return argument.substr(name.size() + 1);
    }
    return argument.substr(shortName.size());  // -jN
}

// The equality test comes first, so in the second test the argument is longer than the name and
// the index stays in range. "--modelx" matches neither form and ends as an unknown option. A short
// name matches as a bare prefix: "-json" counts as -j with the value "son", and is refused as a
// bad number.
bool IsOption(std::string_view argument, std::string_view name, std::string_view shortName = {}) {
    return argument == name || (argument.starts_with(name) && argument[name.size()] == '=') ||
           (!shortName.empty() && argument.starts_with(shortName));
}

// Judges the name alone and does not touch the disk. A slash after the last dot means that the dot
// belongs to a folder: "out.d/chart" has no extension, while "out.d/chart.PNG" gives "png".
bool IsChartFile(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) {
        return false;
    }
    std::string extension(path.substr(dot + 1));
    // Lowers ASCII letters by hand, so the result does not depend on the locale.
    for (char& c : extension) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return extension == "png" || extension == "svg";
}

}  // namespace

// The first faulty option ends the parse, so its message is the one reported. When an option is
// repeated, the later value replaces the earlier one.
ReportCommandLine ParseReportCommandLine(int argc, char** argv) {
    ReportCommandLine commandLine;
    std::optional<std::string_view> modelName;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Paths are tested first, so that after "--" even "-r" is a file name. A lone "-" is kept
        // as a path too, which PhotoPaths later takes as the request to read paths from its input.
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            commandLine.paths.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            // Returns at once: arguments further on are not looked at, and neither are the checks
            // after the loop, so "--model X --help" shows the help even if X is unknown.
            commandLine.action = ReportCommandLine::Action::ShowHelp;
            return commandLine;
        } else if (argument == "--version") {
            commandLine.action = ReportCommandLine::Action::ShowVersion;
            return commandLine;
        } else if (argument == "--json") {
            commandLine.json = true;
        } else if (argument == "--csv") {
            commandLine.csv = true;
        } else if (argument == "--bodies") {
            commandLine.bodies = true;
        } else if (IsOption(argument, "--chart")) {
            const std::optional<std::string_view> chart = OptionValue(argc, argv, i, "--chart");
            if (!chart || !IsChartFile(*chart)) {
                return Refuse("l'option --chart demande un fichier .png ou .svg");
            }
            commandLine.chart = *chart;
            // Charts are drawn per body, so this option works without --bodies. It also means that
            // the --camera check below catches --chart through this flag.
            commandLine.bodies = true;
        } else if (argument == "--camera" || argument.starts_with("--camera=")) {
            // The port is optional, so OptionValue, which insists on a value, does not fit here.
            // The next argument is taken as the port unless it is empty or starts with a dash:
            // "--camera --json" leaves the port empty, whereas "--camera usb:001,004" uses it up.
            commandLine.camera = true;
            if (argument.starts_with("--camera=")) {
                // 9 is the length of "--camera=". Nothing after the equals sign leaves the port
                // empty, the same as giving none.
                commandLine.cameraPort = argument.substr(9);
            } else if (i + 1 < argc && argv[i + 1][0] != '-' && argv[i + 1][0] != '\0') {
                commandLine.cameraPort = argv[++i];
            }
        } else if (argument == "-r" || argument == "--recursive") {
            commandLine.recursive = true;
        } else if (IsOption(argument, "--model")) {
            // Only stored here and looked up after the loop, so of several --model options just
            // the last has to name a known model.
            modelName = OptionValue(argc, argv, i, "--model");
            if (!modelName) return Refuse("l'option --model demande un modèle d'appareil");
        } else if (IsOption(argument, "--jobs", "-j")) {
            const std::optional<std::string_view> count =
                OptionValue(argc, argv, i, "--jobs", "-j");
            // A missing value and an invalid one both end as nullopt and share one message.
            const std::optional<unsigned> jobs = count ? JobCount(*count) : std::nullopt;
            if (!jobs) {
                return Refuse("l'option -j demande un nombre de lectures en parallèle de 1 à " +
                              std::to_string(kMostJobs));
            }
            commandLine.jobs = *jobs;
        } else {
            return Refuse("option inconnue : " + std::string(argument));
        }
    }
    // With "auto", modelCode keeps its default of 0, which lets each photo's EXIF Model choose the
    // reader.
    if (modelName && *modelName != "auto" && *modelName != "AUTO") {
        const CameraModel* model = CameraModelByName(*modelName);
        if (model == nullptr) {
            return Refuse("modèle d'appareil inconnu : " + std::string(*modelName));
        }
        commandLine.modelCode = model->code;
    }
    if (commandLine.json && commandLine.csv) {
        return Refuse("les options --json et --csv ne vont pas ensemble");
    }
    // Handled before the test for missing paths, since a camera run has none. Comparing with 0 is
    // enough to detect -j, because JobCount never returns 0; "--model auto" also leaves 0 and is
    // therefore accepted here.
    if (commandLine.camera) {
        if (!commandLine.paths.empty() || commandLine.csv || commandLine.bodies ||
            commandLine.recursive || commandLine.modelCode != 0 || commandLine.jobs != 0) {
            return Refuse("l'option --camera ne va qu'avec --json");
        }
        commandLine.action = ReportCommandLine::Action::Run;
        return commandLine;
    }
    // Counts arguments, not photos: a folder without photos passes here and is reported by
    // RunReport once it has been listed.
    if (commandLine.paths.empty()) {
        return Refuse("aucune photo à lire");
    }
    // Has to be set explicitly, because a ReportCommandLine starts out as Refuse.
    commandLine.action = ReportCommandLine::Action::Run;
    return commandLine;
}

namespace {

// "D70, D50, D2H (ou D2HS, D2H(s)), D2X ou D200": the names --model takes.
std::string ModelOptionNames() {
    std::vector<std::string> names;
    for (const CameraModel& model : CameraModels()) {
        names.push_back(CameraModelNames::WithOtherNames(model, "ou"));
    }
    return CameraModelNames::Joined(names, " ou ");
}

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é", stored as C3 A9,
    // counts once. Counting bytes would break accented French lines too early.
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// `text` cut into lines of at most 80 characters, between words.
std::string Wrapped(std::string_view text) {
    std::string result, line;
    while (!text.empty()) {
        // With no space left, find gives npos and the minimum makes the rest of the text the last
        // word. The same guard on the next removal avoids stepping one past the end.
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view word = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        // Two spaces in a row give an empty word; skipping it collapses them into one.
        if (word.empty()) continue;
        // The 1 is the space before the word: a line of 74 characters still takes a word of 5 (80
        // in all) but not one of 6. A word longer than 80 gets a line of its own, uncut, because
        // an empty line accepts anything.
        if (!line.empty() && CharacterCount(line) + 1 + CharacterCount(word) > 80) {
            result += line + "\n";
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    return result + line + "\n";
}

// "La lecture EXIF donne le nombre de tous les Nikon ..., des Pentax ... et
// des Canon ...", from the makers' table; then the makers that write none.
std::string MakersText() {
    std::vector<std::string> counted, inCamera;
    for (const CameraMaker& maker : CameraMakers()) {
        // A maker with a countsText is listed by it whatever its place says; one with neither a
        // text nor InCamera appears in neither sentence.
        if (!maker.countsText.empty()) {
            counted.emplace_back(maker.countsText);
        } else if (maker.place == CountPlace::InCamera) {
            inCamera.emplace_back(maker.name);
        }
    }
    std::string text = "La lecture EXIF donne le nombre ";
    text += CameraModelNames::Joined(counted, " et ");
    text += '.';
    if (!inCamera.empty()) {
        text += ' ';
        text += CameraModelNames::Joined(inCamera, " et ");
        text += " le gardent dans l'appareil, pas dans leurs photos.";
    }
    return text;
}

std::string UsageText() {
    std::string text =
        "Usage : obturon3-report [--model MODELE|auto] [--json|--csv] [-r] [-j N] CHEMIN...\n"
        "        obturon3-report --camera [PORT] [--json]\n"
        "Affiche le nombre de déclenchements de chaque photo de deux façons : lu aux\n"
        "positions fixes, comme le montre Obturon3 (Nikon ";
    text += CameraModelNames::Joined(CameraModelNames::ShortNames());
    text +=
        "),\n"
        "et lu dans la structure EXIF de la photo ; puis dit si les deux concordent.\n"
        "\n";
    // The only paragraph wrapped at run time, since its length changes with the makers' table. The
    // space before "Formats" keeps the two sentences apart.
    text += Wrapped(MakersText() +
                    " Formats lus d'après leur contenu : JPEG, NEF, NRW, PEF, CR2, CR3, DNG, ARW, "
                    "SR2, ORF, RW2, RAF et HEIF (HEIC, HIF).");
    // From here on lines are broken by hand, with descriptions starting after 18 columns: "
    // --model MODELE  " is exactly 18 wide, so the model names added next line up with the rest.
    text +=
        "\n"
        "  CHEMIN          une photo, un dossier (ses fichiers .jpg, .jpeg, .nef, .nrw,\n"
        "                  .pef, .cr2, .cr3, .dng, .arw, .sr2, .orf, .rw2, .raf, .heic,\n"
        "                  .heif, .hif, par ordre de nom) ou - pour lire les chemins sur l'entrée\n"
        "                  standard, un par ligne (une ligne qui contient un octet nul\n"
        "                  est une erreur)\n"
        "  --model MODELE  ";
    text += ModelOptionNames();
    text +=
        ",\n"
        "                  majuscules et minuscules indifférentes ; auto (par défaut)\n"
        "                  choisit la lecture d'après le modèle écrit dans l'EXIF de\n"
        "                  chaque photo\n"
        "  -r              descend aussi dans les sous-dossiers\n"
        "  -j N            lit N photos en parallèle ; par défaut une par processeur,\n"
        "                  et jusqu'à ";
    text += std::to_string(kDefaultReadsInFlight);
    text +=
        " quand les photos viennent du disque et non\n"
        "                  de la mémoire ; la sortie reste dans l'ordre des photos\n"
        "  --json          une ligne JSON par photo, avec les champs file, model (la\n"
        "                  lecture employée, ou null), outcome (report, no-match,\n"
        "                  not-found, exif-only ou unreadable), modelLabel, serialText,\n"
        "                  countHexText, countDecimalText (chaînes vides sans relevé),\n"
        "                  exif (make, model, serialNumber (celui du boîtier),\n"
        "                  internalSerialNumber (un numéro interne, pas celui du\n"
        "                  boîtier), software, dateTimeOriginal, shutterCount,\n"
        "                  mechanicalShutterCount,\n"
        "                  shutterCount2 et shutterCount3 (deuxième et troisième\n"
        "                  compteurs de Sony, à côté du principal, shutterCount),\n"
        "                  imageCount (compteur d'images de Fujifilm, pas un nombre de\n"
        "                  déclenchements), null quand absent), check (agrees, differs\n"
        "                  ou unverified), ratedShutterCycles, ratedShutterSource et\n"
        "                  wearPercent (les cycles auxquels le fabricant a testé\n"
        "                  l'obturateur du boîtier, sa page et le nombre en pourcentage\n"
        "                  d'eux, celui de l'obturateur mécanique là où la photo le\n"
        "                  donne, null sans chiffre publié) et, pour une photo illisible\n"
        "                  seulement, error\n"
        "  --csv           les mêmes champs en CSV (RFC 4180) : une ligne d'en-tête, puis\n"
        "                  une ligne par photo ; les champs exif sont préfixés exif.\n"
        "  --bodies        une ligne par boîtier (fabricant, modèle et n° de série) au\n"
        "                  lieu d'une par photo : photos lues, photos sans nombre, première\n"
        "                  et dernière prise de vue, nombre le plus bas et le plus haut,\n"
        "                  déclenchements par jour entre eux, photos dont le nombre recule\n"
        "                  (en texte, --json ou --csv)\n"
        "  --chart FICHIER dessine en plus le nombre de chaque boîtier au fil des prises\n"
        "                  de vue dans FICHIER (.png ou .svg) ; implique --bodies\n"
        "  --camera [PORT] lit l'appareil branché au lieu de photos : son compteur de\n"
        "                  déclenchements quand il en expose un, et sa dernière photo\n"
        "                  (lue en partie seulement, jamais copiée) ; sans PORT, les\n"
        "                  appareils USB détectés ; PORT comme usb:001,004, ou\n"
        "                  ptpip:192.168.1.1 pour le Wi-Fi de l'appareil. Avec --json,\n"
        "                  un objet par appareil : camera (make, model, serialNumber,\n"
        "                  port), shutterCount, shutterCountFrom (property ou photo),\n"
        "                  property (\"0xD1AC\"), newestPhoto (la ligne JSON de la\n"
        "                  photo, file étant son chemin dans l'appareil),\n"
        "                  ratedShutterCycles, ratedShutterSource, wearPercent. L'outil\n"
        "                  ne fait que lister et lire : il ne déclenche, n'efface,\n"
        "                  n'envoie et ne règle jamais rien dans l'appareil\n"
        "  --help          affiche cette aide\n"
        "  --version       affiche la version\n"
        "\n"
        "Quand les deux lectures diffèrent, la photo a probablement été réécrite par un\n"
        "logiciel : le nombre lu dans l'EXIF est celui auquel se fier. Une photo\n"
        "illisible a son message sur la sortie d'erreur et n'empêche pas de lire les\n"
        "suivantes. L'outil n'écrit jamais dans une photo.\n"
        "\n"
        "Dans un nom de fichier, chaque octet qui n'est pas de l'UTF-8 valide s'écrit\n"
        "\\xHH (ses deux chiffres hexadécimaux) dans la sortie texte et en CSV, où \\\n"
        "s'écrit \\\\ ; en JSON, il s'écrit \\udcHH (U+DC00 plus l'octet, que relit\n"
        "le gestionnaire d'erreurs surrogateescape de Python). Deux noms ne s'écrivent\n"
        "jamais de la même façon. Un caractère de contrôle d'un nom ou d'un texte lu\n"
        "dans une photo s'écrit \\u00XX partout. En CSV, une cellule de texte lu dans\n"
        "une photo ou de nom qui commencerait par =, +, -, @, une tabulation ou un\n"
        "retour chariot commence par une apostrophe ('), pour qu'un tableur ne la\n"
        "prenne pas pour une formule.\n"
        "\n"
        "Code de sortie : 0 si chaque photo a donné un nombre et qu'aucune lecture ne\n"
        "diffère, 1 si une photo n'a donné aucun nombre ou si ses deux lectures\n"
        "diffèrent, 2 si une photo n'a pas pu être lue, s'il n'y avait rien à lire, si\n"
        "la ligne de commande est incorrecte ou si la sortie n'a pas pu être écrite.\n";
    return text;
}

}  // namespace

const char* ReportUsageText() {
    // Built on the first call and kept, so the pointer returned stays valid after the function
    // ends and the caller must not free it. Initialisation of a local static happens once, even
    // with several threads calling.
    static const std::string text = UsageText();
    return text.c_str();
}
