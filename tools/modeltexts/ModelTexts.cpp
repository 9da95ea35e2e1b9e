#include "ModelTexts.h"

#include <charconv>
#include <functional>
#include <utility>
#include <vector>

#include "CameraBodies.h"
#include "CameraModelNames.h"
#include "CameraModels.h"
#include "ModelCommands.h"
#include "RatedShutterLife.h"

namespace ModelTexts {
namespace {

using Names = std::vector<std::string>;
using CameraModelNames::Joined;

// `piece` after `text`, with `separator` between them when `text` is not empty.
void AppendSeparated(std::string& text, std::string_view separator, std::string_view piece) {
    // An empty `text` counts as nothing written yet, so an empty first piece leaves no separator
    // before the second.
    if (!text.empty()) text += separator;
    text += piece;
}

// The lookup's result is dereferenced as it comes, so the code of every command passed here must
// be one that CameraModelByCode finds.
const CameraModel& ModelOf(const ModelCommand& command) {
    return *CameraModelByCode(command.modelCode);
}

// "D70", "D2H(s)": the models as the "Appareil" menu names them.
Names MenuNames() {
    Names names;
    for (const ModelCommand* command : ModelCommandsInMenuOrder()) {
        names.emplace_back(command->menuText);
    }
    return names;
}

// The bodies a menu text stands for: "D2H(s)" is the D2H and the D2Hs.
Names MenuBodies(const ModelCommand& command) {
    const std::string text = command.menuText;
    // Without the suffix the text stands for one body, itself. With it, the three characters of
    // "(s)" are cut off: the six of "D2H(s)" leave "D2H", to which the "s" is then added for the
    // second body.
    if (!text.ends_with("(s)")) return {text};
    const std::string body = text.substr(0, text.size() - 3);
    return {body, body + "s"};
}

// The EXIF Model values whose photos get `model`'s rule, in French or
// English quotes as roff writes them.
std::string QuotedExifModels(const CameraModel& model, bool french) {
    Names quoted;
    for (const CameraBody& body : CameraBodies()) {
        // One model's rule can serve several EXIF names; a model that no body refers to ends up
        // with an empty text.
        if (body.ruleModel != model.code) continue;
        const std::string name(body.exifModel);
        // A backslash and a space make roff's unbreakable space, which keeps the French quotation
        // marks on the same line as the name.
        const std::string open = french ? "«\\ " : "\\(lq", close = french ? "\\ »" : "\\(rq";
        quoted.push_back(open + name + close);
    }
    return Joined(quoted, french ? " et " : " and ");
}

// A comma and a new line separate the models, while the names within one model are joined by "et"
// or "and".
std::string RoffExifModels(bool french) {
    std::string text;
    for (const CameraModel& model : CameraModels()) {
        AppendSeparated(text, ",\n", QuotedExifModels(model, french));
    }
    return text;
}

// A roff list of bold names: ".BR D70 ,", ..., ".B D2X", "or", ".BR D200 ,",
// the last name followed by `end`. A name may carry its other names, listed
// the same way in brackets after `also`, joined by `and`.
struct RoffName {
    std::string name;
    Names others;
};

// The linking words of one language: orWord joins the outer list, andWord the names in brackets,
// and alsoWord opens the brackets.
struct RoffWords {
    std::string_view orWord, andWord, alsoWord;
};

// An entry with other names calls this function again for its brackets. That goes one level deep,
// because the inner entries are made without others. The result has no newline at its end.
std::string RoffList(const std::vector<RoffName>& names, std::string_view conjunction,
                     const RoffWords& words, const std::string& end) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The conjunction stands on a line of its own before the last name, so a list of one name
        // has none.
        if (i > 0 && i + 1 == names.size()) text += std::string(conjunction) + "\n";
        const bool last = i + 1 == names.size(), beforeLast = i + 2 == names.size();
        // The last name but one gets no comma because the conjunction follows it. D50, D70 and
        // D200 with "," as `end` give ".BR D50 ,", ".B D70", "or" and ".BR D200 ,".
        const std::string punctuation = last ? end : beforeLast ? "" : ",";
        const RoffName& entry = names[i];
        if (!entry.others.empty()) {
            std::vector<RoffName> others;
            for (const std::string& other : entry.others) others.push_back({other, {}});
            // The closing bracket and the outer punctuation are handed down as the inner list's
            // `end`, so they land on the line of its last name, as in ".BR D2Hs ),".
            const std::string end = std::string(")") + punctuation;
            text += ".B " + entry.name + "\n(";
            text += words.alsoWord;
            text += "\n";
            text += RoffList(others, words.andWord, words, end);
        } else if (punctuation.empty()) {
            text += ".B " + entry.name;
        } else {
            // .BR sets its arguments in bold and roman by turns with no space between them, so the
            // punctuation touches the name without being bold.
            text += ".BR " + entry.name + " " + punctuation;
        }
        if (!last) text += "\n";
    }
    return text;
}

std::string RoffModelNames(bool withOthers, bool french) {
    std::vector<RoffName> names;
    for (const CameraModel& model : CameraModels()) {
        RoffName entry{std::string(model.shortName), {}};
        for (const std::string_view other : model.otherNames) {
            // Empty entries are skipped, so a model with nothing but empty other names is printed
            // without brackets.
            if (withOthers && !other.empty()) entry.others.emplace_back(other);
        }
        names.push_back(entry);
    }
    const RoffWords words = french ? RoffWords{"ou", "et", "ou"} : RoffWords{"or", "and", "also"};
    // The whole list ends in a comma, so the template's sentence has to go on after it.
    return RoffList(names, words.orWord, words, ",");
}

std::string HtmlListItems() {
    const std::vector<const ModelCommand*> commands = ModelCommandsInMenuOrder();
    std::string text;
    for (const ModelCommand* command : commands) {
        std::string item = "Nikon ";
        item += Joined(MenuBodies(*command), " et ");
        // When one menu entry covers two bodies, the item also quotes the entry's text, which is
        // neither body's name.
        if (MenuBodies(*command).size() > 1) {
            item += std::string(" (choix «&nbsp;") + command->menuText + "&nbsp;»)";
        }
        // The last command is recognised by its pointer and takes the full stop, which relies on a
        // command standing only once in the menu order.
        item += command == commands.back() ? "." : "&nbsp;;";
        AppendSeparated(text, "\n", "<li>" + item + "</li>");
    }
    return text;
}

// The heading carries the menu id and the paragraph the button id, so a "#cmd-" link with either
// number arrives in the same section. HtmlToolBarRows links to the heading, so the two must spell
// the anchor alike.
std::string HtmlCommandSections() {
    std::string text;
    for (const ModelCommand* command : ModelCommandsInMenuOrder()) {
        std::string section = "<h3 id=\"cmd-";
        section += std::to_string(command->menuId);
        section += "\">";
        section += command->menuText;
        section += "</h3>\n<p id=\"cmd-";
        section += std::to_string(command->buttonId);
        section += "\">Lit les photos comme des photos de Nikon ";
        section += Joined(MenuBodies(*command), " ou ");
        section += ".</p>";
        AppendSeparated(text, "\n\n", section);
    }
    return text;
}

// Rows follow the tool bar's order, not the menu's. Each pairs the model's short name with its
// menu text, as the two may differ.
std::string HtmlToolBarRows() {
    std::string text;
    for (const ModelCommand* command : ModelCommandsInToolBarOrder()) {
        std::string row = "<tr><td>appareil «&nbsp;";
        row += ModelOf(*command).shortName;
        row += "&nbsp;»</td><td><a href=\"#cmd-";
        row += std::to_string(command->menuId);
        row += "\">modèle ";
        row += command->menuText;
        row += "</a></td></tr>";
        AppendSeparated(text, "\n", row);
    }
    return text;
}

// "Nikon D70&nbsp;: (ou D50, D2H, D2X, D200)": the first line's label.
std::string HtmlLabelExample() {
    // The first short name becomes the label and the rest its alternatives, so there must be at
    // least one name for front and erase.
    Names others = CameraModelNames::ShortNames();
    const std::string first = others.front();
    others.erase(others.begin());
    std::string text = "Nikon " + first + "&nbsp;: (ou ";
    text += Joined(others);
    text += ")";
    return text;
}

// "&" as HTML writes it in a text or an address.
std::string HtmlEscaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        // Each source character is looked at once, so the "&" of an escape just written is not
        // escaped again.
        if (c == '&') {
            escaped += "&amp;";
        } else if (c == '<') {
            escaped += "&lt;";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// One row per group of bodies of the rated shutter life table: the bodies,
// the maker's words and its page, and when that page was read.
std::string HtmlRatedLifeRows() {
    std::string text;
    for (const RatedShutterLife& rated : RatedShutterLives()) {
        std::string bodies(rated.exifModels);
        // The table separates the names by semicolons. The search resumes where the replacement
        // begins, and since ", " holds no semicolon it moves on to the next one: "A;B" becomes "A,
        // B".
        for (std::size_t at = bodies.find(';'); at != std::string::npos; at = bodies.find(';', at))
            bodies.replace(at, 1, ", ");
        std::string row = "<tr><td>" + HtmlEscaped(bodies) + "</td><td>";
        // The pieces are escaped before the markup goes round them; escaping the finished row
        // would turn its own tags and &nbsp; into visible text.
        row += HtmlEscaped(RatedCyclesText(rated)) + " («&nbsp;" + HtmlEscaped(rated.makerWords);
        row += "&nbsp;»)</td><td><a href=\"" + HtmlEscaped(rated.sourceUrl) + "\">";
        row += HtmlEscaped(rated.sourceTitle) + "</a>, lue le " + std::string(rated.readOn);
        row += "</td></tr>";
        AppendSeparated(text, "\n", row);
    }
    return text;
}

// The Sony bodies of the bodies' table whose block 0x9050 keeps `field` at
// `place`, as the documents list them: "ILCE-1, 6100 and ILCA-99M2", each
// name after one of the same series (up to its hyphen) without the series;
// a row that stands for every Model starting so followed by "…" ("A99…"),
// or, when it names no body of its own, as "other SLT-A…". Fields: count
// (the main count, where the layout always holds), mechanical-frames (the
// bodies whose layout holds only on frames of the mechanical shutter),
// second, third, serial, and unpublished (no count at a published place).
// In roff (English or French) or Markdown.
enum class Style { RoffEn, RoffFr, Markdown };

bool SonyPicks(const CameraBody& body, std::string_view field, unsigned place) {
    if (body.maker != "Sony") return false;
    const SonyBlockPlaces& sony = body.sony;
    const bool counted = body.place == CountPlace::SonyCipherBlock;
    if (field == "count") return counted && sony.zeroPrefix == 0 && sony.count == place;
    if (field == "mechanical-frames") return counted && sony.zeroPrefix != 0;
    if (field == "second") return sony.secondCount == place && place != 0;
    if (field == "third") return sony.thirdCount == place && place != 0;
    if (field == "serial") return sony.serialBytes != 0 && sony.serial == place;
    if (field == "unpublished") return body.place == CountPlace::NotPublished;
    return false;
}

std::optional<std::string> SonyList(std::string_view field, unsigned place, Style style) {
    Names names;
    std::string_view series;
    for (const CameraBody& body : CameraBodies()) {
        if (!SonyPicks(body, field, place)) continue;
        const std::string_view model = body.exifModel;
        const std::string_view bodySeries = model.substr(0, model.find('-') + 1);
        const std::string_view own = model.substr(bodySeries.size());
        std::string name(bodySeries == series ? own : model);
        series = bodySeries;
        if (body.modelPrefix && own.size() <= 1) {
            name = std::string(style == Style::RoffFr ? "autres " : "other ") + std::string(model) +
                   "…";
        } else if (body.modelPrefix) {
            name += "…";
        }
        names.push_back(name);
    }
    if (names.empty()) return std::nullopt;
    std::string text = Joined(names, style == Style::RoffFr ? " et " : " and ");
    if (style == Style::Markdown) return text;
    // roff: a hyphen is "\-", the ellipsis groff's own "\[u2026]".
    std::string roff;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, 3, "…") == 0) {
            roff += "\\[u2026]";
            at += 2;
        } else {
            roff += text[at] == '-' ? std::string("\\-") : std::string(1, text[at]);
        }
    }
    return roff;
}

// "sony:FIELD[:PLACE]:STYLE", PLACE in hexadecimal ("0x3A"), STYLE one of
// en, fr, md.
std::optional<std::string> SonyForm(std::string_view key) {
    if (!key.starts_with("sony:")) return std::nullopt;
    key.remove_prefix(5);
    const std::size_t styleAt = key.rfind(':');
    if (styleAt == std::string_view::npos) return std::nullopt;
    const std::string_view styleName = key.substr(styleAt + 1);
    const Style style = styleName == "fr"   ? Style::RoffFr
                        : styleName == "md" ? Style::Markdown
                                            : Style::RoffEn;
    if (styleName != "fr" && styleName != "md" && styleName != "en") return std::nullopt;
    key = key.substr(0, styleAt);
    const std::size_t placeAt = key.find(':');
    unsigned place = 0;
    if (placeAt != std::string_view::npos) {
        const std::string_view digits = key.substr(placeAt + 1);
        if (!digits.starts_with("0x")) return std::nullopt;
        const char* end = digits.data() + digits.size();
        const auto [stop, error] = std::from_chars(digits.data() + 2, end, place, 16);
        if (error != std::errc() || stop != end || digits.size() == 2) return std::nullopt;
        key = key.substr(0, placeAt);
    }
    return SonyList(key, place, style);
}

// Every name is followed by a semicolon, the last one too, as desktop entries end their lists:
// "D70;D50;".
std::string DesktopKeywords() {
    std::string text;
    for (const std::string& name : CameraModelNames::ShortNames()) text += name + ";";
    return text;
}

// Built at the first call and then kept. It holds functions instead of finished texts, so a form
// is written only when its key is asked for.
const std::vector<std::pair<std::string_view, std::function<std::string()>>>& Forms() {
    static const std::vector<std::pair<std::string_view, std::function<std::string()>>> forms = {
        {"menu-list", [] { return Joined(MenuNames()); }},
        {"menu-list-or", [] { return Joined(MenuNames(), " or "); }},
        {"menu-list-and", [] { return Joined(MenuNames(), " and "); }},
        {"menu-list-ou", [] { return Joined(MenuNames(), " ou "); }},
        {"menu-list-et", [] { return Joined(MenuNames(), " et "); }},
        {"desktop-keywords", DesktopKeywords},
        {"roff-option-names-en", [] { return RoffModelNames(true, false); }},
        {"roff-option-names-fr", [] { return RoffModelNames(true, true); }},
        {"roff-rule-names-en", [] { return RoffModelNames(false, false); }},
        {"roff-rule-names-fr", [] { return RoffModelNames(false, true); }},
        {"roff-exif-models-en", [] { return RoffExifModels(false); }},
        {"roff-exif-models-fr", [] { return RoffExifModels(true); }},
        {"html-list-items", HtmlListItems},
        {"html-command-sections", HtmlCommandSections},
        {"html-toolbar-rows", HtmlToolBarRows},
        {"html-label-example", HtmlLabelExample},
        {"html-rated-life-rows", HtmlRatedLifeRows},
    };
    return forms;
}

}  // namespace

std::optional<std::string> Form(std::string_view key) {
    for (const auto& [name, form] : Forms()) {
        if (name == key) return form();
    }
    return SonyForm(key);
}

// `done` marks the end of the template text already dealt with. The search runs over `text`, not
// over `result`, so a mark inside an inserted form would not be replaced. `unknownKey` is touched
// only on failure.
std::optional<std::string> Filled(std::string_view text, std::string& unknownKey) {
    static constexpr std::string_view kOpen = "{{models:", kClose = "}}";
    std::string result;
    std::size_t done = 0;
    for (std::size_t at = text.find(kOpen); at != std::string_view::npos;
         at = text.find(kOpen, done)) {
        const std::size_t close = text.find(kClose, at);
        // An opening mark without closing braces ends the search, and the rest of the template is
        // copied unchanged.
        if (close == std::string_view::npos) break;
        // In "a{{models:x}}b", `at` is 1, the opening is 9 long and `close` is 11, so the key is
        // the one character at 10 and the search goes on from 13.
        const std::string_view key = text.substr(at + kOpen.size(), close - at - kOpen.size());
        const std::optional<std::string> form = Form(key);
        if (!form) {
            unknownKey = key;
            return std::nullopt;
        }
        result += text.substr(done, at - done);
        result += *form;
        done = close + kClose.size();
    }
    return result + std::string(text.substr(done));
}

}  // namespace ModelTexts
