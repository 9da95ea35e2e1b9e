// A body added the way a body that reads by another's rule is added: its rows
// only (tests/tools/another-rule/, compiled into this test's copy of the
// model, body and command tables). Every reader labels it from its own row,
// and the menu, the toolbar, the documents' lists and the report tool name it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CameraBodies.h"
#include "CameraModels.h"
#include "ChildProcess.h"
#include "CraftedPhotos.h"
#include "ModelCommands.h"
#include "ModelTexts.h"
#include "PhotoBytes.h"
#include "ShotReader.h"
#include "TempFolder.h"

namespace {

constexpr std::int32_t kDT1 = 42;
constexpr int kTimeoutMs = 20000;

TEST(AnotherRuleTest, EveryRuleLabelsTheModelReadByItsOwnRow) {
    struct Case {
        std::int32_t code;
        const char* label;
        PhotoBytes photo;  // shaped for the rule the model reads by
    };
    const Case cases[] = {
        {kDT1, "Nikon DT1 : ", PhotoBytes().Put(0, "Nikon").Put(484, {0, 0, 0, 7})},
        {kDT1 + 1, "Nikon DT2 : ", PhotoBytes().Put(1000, "NO=").Put(124, {0, 0, 0, 7})},
        {kDT1 + 2, "Nikon DT3 : ", PhotoBytes().Put(10, {0xa7}).Put(17, {0, 0, 0, 7})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::optional<ShotReading> reading = ReadShot(c.photo, c.code);
        ASSERT_TRUE(reading.has_value());
        EXPECT_EQ(reading->outcome, ReadingOutcome::Report);
        EXPECT_EQ(reading->report.modelLabel, c.label);
        EXPECT_EQ(reading->report.countDecimalText, "7");
        // A count not found is labelled the same way (the D70's rule refuses
        // a photo that names another body instead).
        const std::optional<ShotReading> none = ReadShot(PhotoBytes(), c.code);
        EXPECT_EQ(none->report.modelLabel, c.label);
    }
    const CameraModel* dt1 = CameraModelByName("dt1");
    ASSERT_NE(dt1, nullptr);
    EXPECT_EQ(dt1->code, kDT1);
    EXPECT_EQ(CameraModelByName("DT1X"), dt1);
    EXPECT_EQ(CameraModelByExifModel("NIKON DT1"), dt1);
    // The rules' own models keep their labels.
    EXPECT_EQ(ReadShot(PhotoBytes(), kCameraD50)->report.modelLabel, "Nikon D50 : ");
}

TEST(AnotherRuleTest, TheMenuTheToolBarAndTheDocumentsOfferIt) {
    const std::vector<const ModelCommand*> menu = ModelCommandsInMenuOrder();
    ASSERT_EQ(menu.size(), CameraModels().size());
    EXPECT_STREQ(menu.back()->menuText, "DT3");
    const std::vector<const ModelCommand*> toolBar = ModelCommandsInToolBarOrder();
    EXPECT_EQ(toolBar.back()->modelCode, kDT1 + 2);
    EXPECT_EQ(ModelCommandById(32991), ModelCommandByCode(kDT1));
    for (const char* form : {"menu-list", "menu-list-ou", "html-toolbar-rows",
                             "html-command-sections", "roff-option-names-fr", "desktop-keywords"}) {
        SCOPED_TRACE(form);
        const std::string text = ModelTexts::Form(form).value_or("");
        EXPECT_NE(text.find("DT1"), std::string::npos) << text;
    }
    EXPECT_TRUE(ModelTexts::Form("menu-list-et").value_or("").ends_with("DT1, DT2 et DT3"))
        << *ModelTexts::Form("menu-list-et");
}

ChildProcess::Outcome RunReport(const std::vector<std::string>& arguments) {
    return ChildProcess(OBTURON3_ANOTHER_RULE_REPORT_TOOL).Run(arguments, kTimeoutMs);
}

TEST(AnotherRuleTest, TheReportToolNamesIt) {
    const TempFolder folder;
    const std::string d50Shaped = folder.Write("d50-shaped.jpg", CraftedPhotos::D50(12345));
    const std::string dt1 =
        folder.Write("dt1.jpg", CraftedPhotos::NikonExif("NIKON DT1", "", "", std::nullopt));

    const ChildProcess::Outcome chosen = RunReport({"--model", "DT1", d50Shaped});
    ASSERT_TRUE(chosen.ended);
    EXPECT_EQ(chosen.exitStatus, 0) << chosen.errors;
    EXPECT_EQ(chosen.out.rfind("Nikon DT1 : \n", 0), 0u) << chosen.out;
    EXPECT_NE(chosen.out.find("= 12345\n"), std::string::npos) << chosen.out;
    EXPECT_EQ(chosen.out.find("D50 :"), std::string::npos) << chosen.out;

    // By its EXIF Model, in auto mode.
    const ChildProcess::Outcome automatic = RunReport({"--json", dt1});
    ASSERT_TRUE(automatic.ended);
    EXPECT_NE(automatic.out.find("\"model\":\"DT1\""), std::string::npos) << automatic.out;
    EXPECT_NE(automatic.out.find("\"modelLabel\":\"Nikon DT1 : \""), std::string::npos)
        << automatic.out;

    const ChildProcess::Outcome help = RunReport({"--help"});
    EXPECT_NE(help.out.find("DT2 ou DT3"), std::string::npos) << help.out;
    const ChildProcess::Outcome unknown = RunReport({"--model", "DT9", d50Shaped});
    EXPECT_NE(unknown.errors.find("DT1"), std::string::npos) << unknown.errors;
}

}  // namespace
