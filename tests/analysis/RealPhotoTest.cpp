/*
 * Loads real camera photos through the program's own path and checks the report made of each.
 * FilePhotoSource opens the file, LoadPhoto reads it into the shared g_photoBuffer, and ReadShot
 * takes that buffer with a camera code, so Load must succeed before ReadShot is called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FilePhotoSource.h"
#include "PhotoLoader.h"
#include "SharedState.h"
#include "ShotReader.h"

namespace {

// Photos taken by the cameras themselves; the expected texts were worked out
// by hand from their bytes.
class RealPhotoTest : public ::testing::Test {
protected:
    void Load(const char* name) {
        const std::filesystem::path folder = OBTURON3_PHOTO_FIXTURES;
        if (!std::filesystem::is_directory(folder)) {
            FAIL() << "camera photos missing from " << folder;
        }
        FilePhotoSource source;
        ASSERT_EQ(source.Open(folder / name), 0) << name;
        ASSERT_TRUE(LoadPhoto(source).ok) << name;
    }
};

TEST_F(RealPhotoTest, D70PhotoShowsItsSerialAndCount) {
    Load("nikon-d70-small.jpg");
    // A failed assertion in Load leaves only Load, so the test must stop here itself.
    if (HasFatalFailure()) return;
    // The count is given twice, in hexadecimal and in decimal: 00010000 is 65536.
    const ShotReading expected{ReadingOutcome::Report,
                               ShotReport{"Nikon D70 : ", "20025585", "00010000", "65536"}};
    EXPECT_EQ(ReadShot(g_photoBuffer, kCameraD70), expected);
}

TEST_F(RealPhotoTest, D2HsPhotoShowsItsCount) {
    Load("nikon-d2hs-small.jpg");
    if (HasFatalFailure()) return;
    const ShotReading expected{ReadingOutcome::Report,
                               ShotReport{"Nikon D2H : ", "non spécifié", "00000002", "2"}};
    EXPECT_EQ(ReadShot(g_photoBuffer, kCameraD2H), expected);
}

}  // namespace
