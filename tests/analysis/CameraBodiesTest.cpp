// The makers' and bodies' tables hold together: each body's maker is a row
// of the makers' table, and each maker is found by every Make it names.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "CameraBodies.h"

namespace {

TEST(CameraBodiesTest, EveryBodyBelongsToAMakerOfTheTable) {
    for (const CameraBody& body : CameraBodies()) {
        bool found = false;
        for (const CameraMaker& maker : CameraMakers()) found = found || maker.name == body.maker;
        EXPECT_TRUE(found) << body.exifModel;
        // Matched as a maker's body (a prefix row by any text it starts).
        const CameraMaker* maker = nullptr;
        for (const CameraMaker& candidate : CameraMakers()) {
            if (candidate.name == body.maker) maker = &candidate;
        }
        if (maker != nullptr) {
            const std::string model = std::string(body.exifModel) + (body.modelPrefix ? "99" : "");
            EXPECT_NE(CameraBodyOf(*maker, model), nullptr) << body.exifModel;
        }
    }
}

TEST(CameraBodiesTest, EveryMakeOfAMakerFindsItsRowInAnyCase) {
    for (const CameraMaker& maker : CameraMakers()) {
        for (const std::string_view prefix : maker.makePrefixes) {
            if (prefix.empty()) continue;
            std::string lower(prefix);
            for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
            for (const std::string& make : {std::string(prefix) + " CORPORATION", lower}) {
                const CameraMaker* found = CameraMakerOf(make);
                ASSERT_NE(found, nullptr) << make;
                EXPECT_EQ(found->name, maker.name) << make;
            }
        }
    }
    EXPECT_EQ(CameraMakerOf("Unknown maker"), nullptr);
    EXPECT_EQ(CameraMakerOf(""), nullptr);
}

}  // namespace
