/*
 * Builds name lists and a count word from CameraModels() at each call, so they follow that table.
 * WithOtherNames gathers a model's other names and lets Joined set the commas.
 */
#include "CameraModelNames.h"

namespace CameraModelNames {

std::vector<std::string> ShortNames() {
    std::vector<std::string> names;
    for (const CameraModel& model : CameraModels()) names.emplace_back(model.shortName);
    return names;
}

std::string WithOtherNames(const CameraModel& model, std::string_view orWord) {
    std::vector<std::string> others;
    for (const std::string_view other : model.otherNames) {
        // Empty entries are skipped, so that they leave no stray commas or empty brackets.
        if (!other.empty()) others.emplace_back(other);
    }
    std::string text(model.shortName);
    if (others.empty()) return text;
    text += " (";
    text += orWord;
    text += " ";
    text += Joined(others);
    text += ")";
    return text;
}

std::string Joined(const std::vector<std::string>& names, std::string_view lastSeparator) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // With " ou " as lastSeparator, three names give "D70, D50 ou D2H" and two give "D70 ou
        // D50".
        if (i > 0) text += i + 1 == names.size() ? lastSeparator : std::string_view(", ");
        text += names[i];
    }
    return text;
}

std::string_view FrenchCount() {
    static constexpr std::string_view kWords[] = {
        "zéro", "un",   "deux", "trois", "quatre", "cinq",  "six",
        "sept", "huit", "neuf", "dix",   "onze",   "douze",
    };
    const std::size_t count = CameraModels().size();
    // The words run from 0 to 12; a larger count falls back to "nombreux".
    return count < std::size(kWords) ? kWords[count] : "nombreux";
}

}  // namespace CameraModelNames
