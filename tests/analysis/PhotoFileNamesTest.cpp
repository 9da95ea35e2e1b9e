// Which names a folder's walk reads as photos: the photo extensions in any
// case, nothing else, never a name that is only an extension.

#include <gtest/gtest.h>

#include <string>

#include "PhotoFileNames.h"

namespace {

TEST(PhotoFileNamesTest, PhotoExtensionsInAnyCaseAndNothingElse) {
    const struct {
        const char* name;
        bool photo;
    } cases[] = {
        {"a.jpg", true},     {"DSC_0001.JPG", true}, {"b.Jpeg", true},  {"c.NEF", true},
        {"d.nrw", true},     {"e.PEF", true},        {"f.cr2", true},   {"g.CR3", true},
        {"h.dng", true},     {"i.ARW", true},        {"j.sr2", true},   {"k.ORF", true},
        {"l.rw2", true},     {"m.RAF", true},        {"n.heic", true},  {"o.HEIF", true},
        {"p.hif", true},     {"dir.d/q.HiF", true},  {"a.jpgx", false}, {"a.jpegs", false},
        {"a.jp", false},     {"a.", false},          {"a", false},      {".jpg", false},
        {"dir/.jpg", false}, {"a.jpg.txt", false},   {"a.tif", false},  {"a.j\xc3\xa9g", false},
        {"a.JP\xc7", false}, {"a.jpg ", false},      {"", false},       {"a.jpeg.NEF", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HasPhotoExtension(c.name), c.photo) << c.name;
    }
}

}  // namespace
