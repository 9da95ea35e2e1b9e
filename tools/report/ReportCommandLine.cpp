#include "ReportCommandLine.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CameraModelNames.h"
#include "CameraModels.h"

namespace {

constexpr unsigned kMostJobs = 256;

ReportCommandLine Refuse(std::string error) {
    ReportCommandLine commandLine;
    commandLine.action = ReportCommandLine::Action::Refuse;
    commandLine.error = std::move(error);
    return commandLine;
}

std::optional<unsigned> JobCount(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0 ||
        value > kMostJobs) {
        return std::nullopt;
    }
    return value;
}

// The value of an option written `--name VALUE`, `--name=VALUE` or `-xVALUE`.
std::optional<std::string_view> OptionValue(int argc, char** argv, int& i, std::string_view name,
                                            std::string_view shortName = {}) {
    const std::string_view argument = argv[i];
    if (argument == name || (!shortName.empty() && argument == shortName)) {
        if (i + 1 == argc) return std::nullopt;
        return std::string_view(argv[++i]);
    }
    if (argument.starts_with(name) && argument.size() > name.size() &&
        argument[name.size()] == '=') {
        return argument.substr(name.size() + 1);
    }
    return argument.substr(shortName.size());  // -jN
}

bool IsOption(std::string_view argument, std::string_view name, std::string_view shortName = {}) {
    return argument == name || (argument.starts_with(name) && argument[name.size()] == '=') ||
           (!shortName.empty() && argument.starts_with(shortName));
}

bool IsChartFile(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) {
        return false;
    }
    std::string extension(path.substr(dot + 1));
    for (char& c : extension) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return extension == "png" || extension == "svg";
}

}  // namespace

ReportCommandLine ParseReportCommandLine(int argc, char** argv) {
    ReportCommandLine commandLine;
    std::optional<std::string_view> modelName;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            commandLine.paths.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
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
            commandLine.bodies = true;
        } else if (argument == "-r" || argument == "--recursive") {
            commandLine.recursive = true;
        } else if (IsOption(argument, "--model")) {
            modelName = OptionValue(argc, argv, i, "--model");
            if (!modelName) return Refuse("l'option --model demande un modèle d'appareil");
        } else if (IsOption(argument, "--jobs", "-j")) {
            const std::optional<std::string_view> count =
                OptionValue(argc, argv, i, "--jobs", "-j");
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
    if (commandLine.paths.empty()) {
        return Refuse("aucune photo à lire");
    }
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

std::string UsageText() {
    std::string text =
        "Usage : obturon3-report [--model MODELE|auto] [--json|--csv] [-r] [-j N] CHEMIN...\n"
        "Affiche le nombre de déclenchements de chaque photo de deux façons : lu aux\n"
        "positions fixes, comme le montre Obturon3 (Nikon ";
    text += CameraModelNames::Joined(CameraModelNames::ShortNames());
    text +=
        "),\n"
        "et lu dans la structure EXIF de la photo ; puis dit si les deux concordent.\n"
        "\n"
        "La lecture EXIF donne le nombre de tous les Nikon qui l'écrivent (pas les D1,\n"
        "D100 ni Coolpix), des Pentax (chiffré avec la date de la photo ; pas les\n"
        "*ist D et *ist DS) et des Canon qui l'écrivent (EOS-1D, 1Ds et leurs Mark II,\n"
        "1D Mark III, R5, R6, R6 Mark II, R8, R50, PowerShot G5 X Mark II) ; les autres\n"
        "Canon le gardent dans l'appareil. Formats lus d'après leur contenu : JPEG,\n"
        "NEF, NRW, PEF, CR2, CR3, DNG, ARW, SR2, ORF, RW2 et RAF.\n"
        "\n"
        "  CHEMIN          une photo, un dossier (ses fichiers .jpg, .jpeg, .nef, .nrw,\n"
        "                  .pef, .cr2, .cr3, .dng, .arw, .sr2, .orf, .rw2, .raf, par\n"
        "                  ordre de nom) ou - pour lire les chemins sur l'entrée\n"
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
        "                  exif (make, model, serialNumber, software,\n"
        "                  dateTimeOriginal, shutterCount, mechanicalShutterCount, null\n"
        "                  quand absent), check (agrees, differs ou unverified),\n"
        "                  ratedShutterCycles, ratedShutterSource et wearPercent (les\n"
        "                  cycles auxquels le fabricant a testé l'obturateur du boîtier,\n"
        "                  sa page et le nombre en pourcentage d'eux, null sans\n"
        "                  chiffre publié) et, pour une photo illisible seulement, error\n"
        "  --csv           les mêmes champs en CSV (RFC 4180) : une ligne d'en-tête, puis\n"
        "                  une ligne par photo ; les champs exif sont préfixés exif.\n"
        "  --bodies        une ligne par boîtier (fabricant, modèle et n° de série) au\n"
        "                  lieu d'une par photo : photos lues, photos sans nombre, première\n"
        "                  et dernière prise de vue, nombre le plus bas et le plus haut,\n"
        "                  déclenchements par jour entre eux, photos dont le nombre recule\n"
        "                  (en texte, --json ou --csv)\n"
        "  --chart FICHIER dessine en plus le nombre de chaque boîtier au fil des prises\n"
        "                  de vue dans FICHIER (.png ou .svg) ; implique --bodies\n"
        "  --help          affiche cette aide\n"
        "  --version       affiche la version\n"
        "\n"
        "Quand les deux lectures diffèrent, la photo a probablement été réécrite par un\n"
        "logiciel : le nombre lu dans l'EXIF est celui auquel se fier. Une photo\n"
        "illisible a son message sur la sortie d'erreur et n'empêche pas de lire les\n"
        "suivantes. L'outil n'écrit jamais dans une photo.\n"
        "\n"
        "Dans un nom de fichier, chaque octet qui n'est pas de l'UTF-8 valide s'écrit\n"
        "\\xHH (ses deux chiffres hexadécimaux) dans la sortie texte, où \\ s'écrit\n"
        "\\\\ ; en JSON, il s'écrit \\udcHH (U+DC00 plus l'octet, que relit le\n"
        "gestionnaire d'erreurs surrogateescape de Python). Deux noms ne s'écrivent\n"
        "jamais de la même façon.\n"
        "\n"
        "Code de sortie : 0 si chaque photo a donné un nombre et qu'aucune lecture ne\n"
        "diffère, 1 si une photo n'a donné aucun nombre ou si ses deux lectures\n"
        "diffèrent, 2 si une photo n'a pas pu être lue, s'il n'y avait rien à lire, si\n"
        "la ligne de commande est incorrecte ou si la sortie n'a pas pu être écrite.\n";
    return text;
}

}  // namespace

const char* ReportUsageText() {
    static const std::string text = UsageText();
    return text.c_str();
}
