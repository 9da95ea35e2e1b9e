// The program's own folder, from the link the system keeps to its file, and
// nothing when that link cannot be read or does not name a folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <string>

#include "ProgramFolder.h"
#include "TempFolder.h"

namespace {

TEST(ProgramFolder, ComesFromTheLinkOrNotAtAll) {
    EXPECT_EQ(ProgramFolder().value_or("").front(), '/') << "this test's own folder";
    TempFolder folder;
    const struct {
        const char* target;  // nullptr: no link
        std::optional<std::string> expected;
    } cases[] = {
        {"/opt/obturon3/bin/obturon3-report", "/opt/obturon3/bin/"},
        {"/obturon3", "/"},
        {"obturon3-report", std::nullopt},  // relative: not a place
        {nullptr, std::nullopt},
    };
    int i = 0;
    for (const auto& c : cases) {
        const std::string link = folder.PathOf("self" + std::to_string(i++));
        if (c.target != nullptr) {
            ASSERT_EQ(::symlink(c.target, link.c_str()), 0);
        }
        EXPECT_EQ(ProgramFolder(link.c_str()), c.expected) << (c.target ? c.target : "no link");
    }
}

}  // namespace
