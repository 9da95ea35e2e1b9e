#include "ReportCommandLine.h"

#include <optional>
#include <string_view>

#include "CameraModelName.h"

namespace {

ReportCommandLine Refuse(std::string error) {
    ReportCommandLine commandLine;
    commandLine.action = ReportCommandLine::Action::Refuse;
    commandLine.error = std::move(error);
    return commandLine;
}

}  // namespace

ReportCommandLine ParseReportCommandLine(int argc, char** argv) {
    ReportCommandLine commandLine;
    std::optional<std::string_view> modelName;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            commandLine.files.push_back(argv[i]);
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
        } else if (argument == "--model") {
            if (i + 1 == argc) {
                return Refuse("l'option --model demande un modèle d'appareil");
            }
            modelName = argv[++i];
        } else if (argument.starts_with("--model=")) {
            modelName = argument.substr(8);
        } else {
            return Refuse("option inconnue : " + std::string(argument));
        }
    }
    if (!modelName) {
        return Refuse("l'option --model est obligatoire");
    }
    const std::optional<std::int32_t> modelCode = ParseCameraModelName(*modelName);
    if (!modelCode) {
        return Refuse("modèle d'appareil inconnu : " + std::string(*modelName));
    }
    if (commandLine.files.empty()) {
        return Refuse("aucune photo à lire");
    }
    commandLine.modelCode = *modelCode;
    commandLine.action = ReportCommandLine::Action::Run;
    return commandLine;
}

const char* ReportUsageText() {
    return "Usage : obturon3-report --model MODELE [--json] PHOTO...\n"
           "Affiche le nombre de déclenchements lu dans chaque photo, telle que prise\n"
           "par l'appareil, comme le montre Obturon3.\n"
           "\n"
           "  --model MODELE  D70, D50, D2H (ou D2HS, D2H(s)), D2X ou D200 ;\n"
           "                  majuscules et minuscules indifférentes\n"
           "  --json          une ligne JSON par photo, dans l'ordre donné, avec les champs\n"
           "                  file, model, outcome (report, no-match, not-found ou\n"
           "                  unreadable), modelLabel, serialText, countHexText,\n"
           "                  countDecimalText (chaînes vides sans relevé) et, pour une\n"
           "                  photo illisible seulement, error\n"
           "  --help          affiche cette aide\n"
           "  --version       affiche la version\n"
           "\n"
           "Chaque photo a son relevé ou son message d'erreur dans la sortie, à son rang ;\n"
           "une photo illisible n'empêche pas de lire les suivantes.\n"
           "\n"
           "Code de sortie : 0 si chaque photo a donné son relevé, 1 si une photo a été\n"
           "refusée (No match DX2) ou n'a pas livré de compteur, 2 si une photo n'a pas\n"
           "pu être lue ou si la ligne de commande est incorrecte.\n";
}
