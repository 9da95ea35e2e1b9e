// The lists of camera models written into the documents: every form names
// every model of the tables, templates are filled only where they ask, and
// the joined lists read as French and English lists do.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CameraModelNames.h"
#include "CameraModels.h"
#include "ModelCommands.h"
#include "ModelTexts.h"
#include "RatedShutterLife.h"

namespace {

// Checks the texts that ModelTexts and CameraModelNames produce against the tables of models and
// commands they are made from. Expected names and ids are read from those tables where possible,
// so a model added there is covered at once. Form gives one text by its key and Filled puts such
// texts into a template; fixed strings are compared where the exact wording or punctuation
// matters.
TEST(ModelTextsTest, EveryFormNamesEveryModel) {
    // Listed by hand: a new form is checked only once its key is added here.
    const char* const forms[] = {
        "menu-list",
        "menu-list-or",
        "menu-list-and",
        "menu-list-ou",
        "menu-list-et",
        "desktop-keywords",
        "roff-option-names-en",
        "roff-option-names-fr",
        "roff-rule-names-en",
        "roff-rule-names-fr",
        "roff-exif-models-en",
        "roff-exif-models-fr",
        "html-list-items",
        "html-command-sections",
        "html-toolbar-rows",
        "html-label-example",
    };
    for (const char* key : forms) {
        SCOPED_TRACE(key);
        const std::optional<std::string> text = ModelTexts::Form(key);
        ASSERT_TRUE(text.has_value());
        for (const CameraModel& model : CameraModels()) {
            // Looks for the short name anywhere in the text, since each form puts its own marks
            // around the names.
            EXPECT_NE(text->find(model.shortName), std::string::npos) << model.shortName;
        }
    }
}

TEST(ModelTextsTest, HelpSectionsAndToolBarRowsPointAtEveryModelCommand) {
    const std::string sections = *ModelTexts::Form("html-command-sections");
    const std::string rows = *ModelTexts::Form("html-toolbar-rows");
    for (const ModelCommand& command : ModelCommands()) {
        // The closing quote is part of the searched text, so that cmd-12 is not found inside
        // cmd-123. The sections need an anchor for both the menu and the button id, while the
        // toolbar row links to the menu's.
        const std::string menuAnchor = "cmd-" + std::to_string(command.menuId) + "\"";
        EXPECT_NE(sections.find("id=\"" + menuAnchor), std::string::npos) << command.menuText;
        EXPECT_NE(sections.find("id=\"cmd-" + std::to_string(command.buttonId) + "\""),
                  std::string::npos)
            << command.menuText;
        EXPECT_NE(rows.find("href=\"#" + menuAnchor), std::string::npos) << command.menuText;
    }
}

// The help page's table of rated shutter lives: a row per row of the table,
// each linking its maker's page, the address's "&" written as HTML writes it.
TEST(ModelTextsTest, RatedLifeRowsLinkEachMakersPage) {
    const std::string rows = *ModelTexts::Form("html-rated-life-rows");
    std::size_t count = 0;
    for (std::size_t at = rows.find("<tr>"); at != std::string::npos;
         at = rows.find("<tr>", at + 1))
        ++count;
    EXPECT_EQ(count, RatedShutterLives().size());
    // A correctly written address has "&amp;lang", where "lang" follows a semicolon, so this finds
    // only an ampersand left as it was.
    EXPECT_EQ(rows.find("&lang"), std::string::npos) << "a bare & in an address";
    // Models that share a figure share one row, with their names in a single cell.
    EXPECT_NE(rows.find("NIKON D300S, NIKON D300</td><td>150\u00a0000 cycles testés par Nikon "
                        "(«&nbsp;Tested to 150,000 cycles&nbsp;»)</td><td><a "
                        "href=\"https://www.nikonimgsupport.com/eu/"
                        "BV_article?articleNo=000044853&amp;configured=1&amp;lang=en_GB\">"),
              std::string::npos)
        << rows;
}

TEST(ModelTextsTest, TemplatesAreFilledOnlyWhereTheyAsk) {
    std::string unknown;
    // Single braces are ordinary text; only "{{models:" followed by a key and "}}" asks for a
    // list.
    EXPECT_EQ(ModelTexts::Filled("no list {here}", unknown), "no list {here}");
    EXPECT_EQ(ModelTexts::Filled("Keywords=Nikon;{{models:desktop-keywords}}x;", unknown),
              std::string("Keywords=Nikon;") + *ModelTexts::Form("desktop-keywords") + "x;");
    EXPECT_EQ(ModelTexts::Filled("({{models:menu-list}}) [{{models:menu-list}}]", unknown),
              std::string("(") + *ModelTexts::Form("menu-list") + ") [" +
                  *ModelTexts::Form("menu-list") + "]");
    // A key that no form has gives no text at all rather than a partly filled one, and `unknown`
    // receives the key for the caller to report.
    EXPECT_EQ(ModelTexts::Filled("a {{models:menu-list-xx}} b", unknown), std::nullopt);
    EXPECT_EQ(unknown, "menu-list-xx");
    // Without the closing braces it is no request, so the text comes back unchanged and is not an
    // error.
    EXPECT_EQ(ModelTexts::Filled("unclosed {{models:menu-list", unknown),
              "unclosed {{models:menu-list");
}

TEST(ModelTextsTest, RoffListsPutTheConjunctionBeforeTheLastNameOnly) {
    const std::string roff = *ModelTexts::Form("roff-rule-names-en");
    // The first and the last place found agree only if the conjunction does not stand on a line of
    // its own twice.
    EXPECT_EQ(roff.find("\nor\n"), roff.rfind("\nor\n"));
    EXPECT_TRUE(roff.ends_with(" ,")) << roff;
    // The name before "or" carries no comma, every other one does.
    const std::string beforeOr = roff.substr(0, roff.find("\nor\n"));
    // Takes the last line before the conjunction; if there is only one line, rfind gives npos and
    // npos + 1 is 0, its start. The space after ".B" tells it from macros such as .BR, which can
    // set a comma in another face than the name.
    EXPECT_TRUE(beforeOr.substr(beforeOr.rfind('\n') + 1).starts_with(".B ")) << roff;
}

// Sony's bodies by the places of their block 0x9050, from the bodies' table:
// a series written once, a row standing for a series' other Models so named,
// roff's hyphens and ellipsis; no list for a place no body uses, or a key of
// another form.
TEST(ModelTextsTest, SonyListsFollowTheBodiesTable) {
    EXPECT_EQ(ModelTexts::Form("sony:count:0x0A:md"), "ILCE-6700, 7CM2, 7CR and ILME-FX2");
    EXPECT_EQ(ModelTexts::Form("sony:mechanical-frames:en"), "ILCE\\-1M2 and 7M5");
    EXPECT_EQ(ModelTexts::Form("sony:serial:0xF0:fr"),
              "ILCA\\-68, 77M2, SLT\\-A58, A99\\[u2026], A37\\[u2026], A57\\[u2026], "
              "A65\\[u2026], A77\\[u2026] et autres SLT\\-A\\[u2026]");
    EXPECT_EQ(ModelTexts::Form("sony:third:0x19F:md"),
              "ILCE-6100, 6400, 6600, 7C, 7M3, 7RM3, 7RM3A, 7RM4, 7RM4A, 9, 9M2 and ZV-E10");
    const std::string main = *ModelTexts::Form("sony:count:0x3A:md");
    EXPECT_NE(main.find(", 6100A, "), std::string::npos) << main;
    for (const char* key : {"sony:count:0x3B:md", "sony:count:3A:md", "sony:count:0x3A:de",
                            "sony:colour:0x3A:md", "sony:count:0xZZ:md"}) {
        EXPECT_EQ(ModelTexts::Form(key), std::nullopt) << key;
    }
}

// README is written by hand, its Sony lists pasted from these forms
// (obturon3-model-texts fills a file holding {{models:sony:...:md}}): each
// must still be the table's.
TEST(ModelTextsTest, ReadmesSonyListsAreTheTables) {
    std::ifstream in(OBTURON3_README, std::ios::binary);
    const std::string readme{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(readme.empty());
    const char* const keys[] = {"count:0x3A",  "count:0x32",  "count:0x0A",  "mechanical-frames",
                                "unpublished", "second:0x4C", "second:0x50", "second:0x52",
                                "second:0x58", "third:0x1A0", "third:0x1AA", "third:0x1BD",
                                "third:0x19F", "third:0x1CB", "third:0x1CD", "serial:0x88",
                                "serial:0x8A", "serial:0x38", "serial:0x7C", "serial:0xF0"};
    for (const char* key : keys) {
        const std::string form = *ModelTexts::Form(std::string("sony:") + key + ":md");
        EXPECT_NE(readme.find(form), std::string::npos) << key << ": " << form;
    }
}

TEST(CameraModelNamesTest, ListsJoinTheLastTwoNamesByTheirWord) {
    // The last separator brings its own spaces and is used only from two names on. Given as ", "
    // it yields a plain list without a conjunction.
    const struct {
        std::vector<std::string> names;
        const char* lastSeparator;
        const char* expected;
    } cases[] = {
        {{}, " ou ", ""},
        {{"D70"}, " ou ", "D70"},
        {{"D70", "D50"}, " ou ", "D70 ou D50"},
        {{"D70", "D50", "D2X"}, " and ", "D70, D50 and D2X"},
        {{"D70", "D50", "D2X"}, ", ", "D70, D50, D2X"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CameraModelNames::Joined(c.names, c.lastSeparator), c.expected);
    }
}

// The word comes once, before the first of the other names, and commas separate the rest. A model
// that has no other name gets no brackets.
TEST(CameraModelNamesTest, AModelsOtherNamesFollowItInBrackets) {
    EXPECT_EQ(CameraModelNames::WithOtherNames(*CameraModelByCode(kCameraD2H), "ou"),
              "D2H (ou D2HS, D2H(s))");
    EXPECT_EQ(CameraModelNames::WithOtherNames(*CameraModelByCode(kCameraD70), "ou"), "D70");
}

}  // namespace
