#include "RatedShutterLife.h"

// Rated shutter life, one row per group of bodies the maker lists together.
// Only a maker's own page or press release is a source; a body its maker
// gives no figure for has no row. The EXIF Models are the bodies' own texts.
namespace {

constexpr std::string_view kNikonPage =
    "https://www.nikonimgsupport.com/eu/"
    "BV_article?articleNo=000044853&configured=1&lang=en_GB";
constexpr std::string_view kNikonTitle =
    "Nikon Europe support: How many pictures has my camera taken? How many will it take?";

using enum RatedWording;

constexpr RatedShutterLife kRows[] = {
    {"Nikon", "NIKON", "NIKON D6;NIKON D5;NIKON D4S;NIKON D4", 400000, TestedTo,
     "Tested to 400,000 cycles", kNikonTitle, kNikonPage, "2026-12-15"},
    {"Nikon", "NIKON", "NIKON D3S;NIKON D3X;NIKON D3", 300000, TestedTo, "Tested to 300,000 cycles",
     kNikonTitle, kNikonPage, "2026-12-15"},
    {"Nikon", "NIKON", "NIKON D850;NIKON D810A;NIKON D810;NIKON D800E;NIKON D800;NIKON D500",
     200000, TestedTo, "Tested to 200,000 cycles", kNikonTitle, kNikonPage, "2026-12-15"},
    {"Nikon", "NIKON",
     "NIKON D7500;NIKON D7200;NIKON D7100;NIKON D7000;NIKON D780;NIKON D750;NIKON D700;"
     "NIKON D610;NIKON D600;NIKON D300S;NIKON D300",
     150000, TestedTo, "Tested to 150,000 cycles", kNikonTitle, kNikonPage, "2026-12-15"},
    {"Nikon", "NIKON",
     "NIKON D5600;NIKON D5500;NIKON D5300;NIKON D5200;NIKON D5100;NIKON D5000;NIKON D3200;"
     "NIKON D3100;NIKON D3000;NIKON D90",
     100000, TestedToOver, "Tested to over 100,000 cycles", kNikonTitle, kNikonPage, "2026-12-15"},
    {"Nikon", "NIKON",
     "NIKON Z 7_2;NIKON Z 7;NIKON Z6_3;NIKON Z 6_2;NIKON Z 6;NIKON Z5_2;NIKON Z 5;NIKON Z f",
     200000, TestedTo, "Tested to 200,000 cycles", kNikonTitle, kNikonPage, "2026-12-15"},
    {"Nikon", "NIKON", "NIKON Z50_2;NIKON Z 50;NIKON Z 30;NIKON Z fc", 100000, TestedTo,
     "Tested to 100,000 cycles", kNikonTitle, kNikonPage, "2026-12-15"},
    {"Nikon", "NIKON", "NIKON 1 V3;NIKON 1 V2;NIKON 1 V1", 100000, TestedToOver,
     "Tested to over 100,000 cycles", kNikonTitle, kNikonPage, "2026-12-15"},
};

}  // namespace

std::span<const RatedShutterLife> RatedShutterLives() {
    return kRows;
}
