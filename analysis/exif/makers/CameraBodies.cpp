#include "CameraBodies.h"

#include <algorithm>

#include "CameraModels.h"
#include "SharedState.h"

namespace {

using enum CountPlace;

// The layouts of Sony's block 0x9050, each named after a body that has it:
// where the main count, the second and third counts and the internal serial
// lie. The bodies' rows below refer to them by name.
//
// Bodies of 2015 and later: the count at 0x3A, the second count at 0x50,
// 0x52 or 0x58, the third at 0x19F, 0x1CB or 0x1CD, the internal serial in
// 6 bytes at 0x88 (0x8A on the α1). The α9's second count moved with its
// firmware 5.0 and 6.0, from 0x58 to 0x50.
constexpr SonyBlockPlaces kBlockIlce1{
    .count = 0x3A, .secondCount = 0x50, .serial = 0x8A, .serialBytes = 6};
constexpr SonyBlockPlaces kBlockIlce6400{
    .count = 0x3A, .secondCount = 0x50, .thirdCount = 0x19F, .serial = 0x88, .serialBytes = 6};
constexpr SonyBlockPlaces kBlockIlce6500{
    .count = 0x3A, .secondCount = 0x58, .thirdCount = 0x1CD, .serial = 0x88, .serialBytes = 6};
constexpr SonyBlockPlaces kBlockIlce7m3{
    .count = 0x3A, .secondCount = 0x52, .thirdCount = 0x19F, .serial = 0x88, .serialBytes = 6};
constexpr SonyBlockPlaces kBlockIlce7m4{
    .count = 0x3A, .secondCount = 0x50, .serial = 0x88, .serialBytes = 6};
constexpr SonyBlockPlaces kBlockIlce7rm2{
    .count = 0x3A, .secondCount = 0x58, .thirdCount = 0x1CB, .serial = 0x88, .serialBytes = 6};
constexpr SonyBlockPlaces kBlockIlce9{.count = 0x3A,
                                      .secondCount = 0x58,
                                      .thirdCount = 0x19F,
                                      .serial = 0x88,
                                      .serialBytes = 6,
                                      .movingFirmware = {"ILCE-9 v5.0", "ILCE-9 v6.0"},
                                      .movedSecondCount = 0x50};
constexpr SonyBlockPlaces kBlockIlca99m2{
    .count = 0x3A, .thirdCount = 0x1CD, .serial = 0x88, .serialBytes = 6};
// Earlier bodies: the count at 0x32, the second at 0x4C (E-mount), the third
// at 0x1A0, 0x1AA or 0x1BD, the internal serial in 4 bytes at 0x7C (5 at 0xF0
// on the SLT and ILCA).
constexpr SonyBlockPlaces kBlockIlce7{
    .count = 0x32, .secondCount = 0x4C, .serial = 0x7C, .serialBytes = 4};
constexpr SonyBlockPlaces kBlockNex6{
    .count = 0x32, .thirdCount = 0x1AA, .serial = 0x7C, .serialBytes = 4};
constexpr SonyBlockPlaces kBlockIlce5000{
    .count = 0x32, .secondCount = 0x4C, .thirdCount = 0x1AA, .serial = 0x7C, .serialBytes = 4};
constexpr SonyBlockPlaces kBlockIlce5100{
    .count = 0x32, .secondCount = 0x4C, .thirdCount = 0x1A0, .serial = 0x7C, .serialBytes = 4};
constexpr SonyBlockPlaces kBlockIlca77m2{
    .count = 0x32, .thirdCount = 0x1A0, .serial = 0xF0, .serialBytes = 5};
constexpr SonyBlockPlaces kBlockSltA99{
    .count = 0x32, .thirdCount = 0x1AA, .serial = 0xF0, .serialBytes = 5};
constexpr SonyBlockPlaces kBlockSltA77{
    .count = 0x32, .thirdCount = 0x1BD, .serial = 0xF0, .serialBytes = 5};
constexpr SonyBlockPlaces kBlockSlt{.count = 0x32, .serial = 0xF0, .serialBytes = 5};
constexpr SonyBlockPlaces kBlockNexF3{
    .count = 0x32, .thirdCount = 0x1BD, .serial = 0x7C, .serialBytes = 4};
constexpr SonyBlockPlaces kBlockNex7{.count = 0x32, .thirdCount = 0x1BD};
constexpr SonyBlockPlaces kBlockNex{.count = 0x32, .serial = 0x7C, .serialBytes = 4};
// The 6100A and 6400A: the 6400's places but for the third count, which they
// do not keep there.
constexpr SonyBlockPlaces kBlockIlce6400a{
    .count = 0x3A, .secondCount = 0x50, .serial = 0x88, .serialBytes = 6};
// Bodies of 2023 and later (exiftool's "Tag9050d"): the mechanical shutter's
// own count at 0x0A, the internal serial in 6 bytes at 0x38. The α1 II and
// α7 V write this layout only on frames of the mechanical shutter, whose
// block begins with five zero bytes; the ZV-E1 keeps its serial there but no
// count.
constexpr SonyBlockPlaces kBlockIlce6700{
    .count = 0x0A, .serial = 0x38, .serialBytes = 6, .mechanicalCount = true};
constexpr SonyBlockPlaces kBlockIlce1m2{
    .count = 0x0A, .serial = 0x38, .serialBytes = 6, .zeroPrefix = 5, .mechanicalCount = true};
constexpr SonyBlockPlaces kBlockZvE1{.serial = 0x38, .serialBytes = 6};

// Bodies with a fixed-position reader, bodies that store no count, and the
// Canon bodies that do store one (with the published place of their count).
constexpr CameraBody kBodies[] = {
    {.maker = "Nikon", .exifModel = "NIKON D70", .place = MakerNoteTag, .ruleModel = kCameraD70},
    {.maker = "Nikon", .exifModel = "NIKON D70s", .place = MakerNoteTag, .ruleModel = kCameraD70},
    {.maker = "Nikon", .exifModel = "NIKON D50", .place = MakerNoteTag, .ruleModel = kCameraD50},
    {.maker = "Nikon", .exifModel = "NIKON D2H", .place = MakerNoteTag, .ruleModel = kCameraD2H},
    {.maker = "Nikon", .exifModel = "NIKON D2Hs", .place = MakerNoteTag, .ruleModel = kCameraD2H},
    {.maker = "Nikon", .exifModel = "NIKON D2X", .place = MakerNoteTag, .ruleModel = kCameraD2X},
    {.maker = "Nikon", .exifModel = "NIKON D2Xs", .place = MakerNoteTag, .ruleModel = kCameraD2X},
    {.maker = "Nikon", .exifModel = "NIKON D200", .place = MakerNoteTag, .ruleModel = kCameraD200},
    {.maker = "Nikon", .exifModel = "NIKON D1", .place = InCamera},
    {.maker = "Nikon", .exifModel = "NIKON D1H", .place = InCamera},
    {.maker = "Nikon", .exifModel = "NIKON D1X", .place = InCamera},
    {.maker = "Nikon", .exifModel = "NIKON D100", .place = InCamera},
    {.maker = "Nikon", .exifModel = "COOLPIX", .modelPrefix = true, .place = InCamera},
    // Older Coolpix: "E775", "E990".
    {.maker = "Nikon", .exifModel = "E", .modelPrefix = true, .place = InCamera},
    {.maker = "Pentax", .exifModel = "PENTAX *ist D", .place = InCamera},
    {.maker = "Pentax", .exifModel = "PENTAX *ist DS", .place = InCamera},
    {.maker = "Canon", .exifModel = "Canon EOS-1D", .place = CanonFileInfo},
    {.maker = "Canon", .exifModel = "Canon EOS-1DS", .place = CanonFileInfo},
    {.maker = "Canon", .exifModel = "Canon EOS-1D Mark II", .place = CanonFileInfoSwapped},
    {.maker = "Canon", .exifModel = "Canon EOS-1D Mark II N", .place = CanonFileInfoSwapped},
    {.maker = "Canon", .exifModel = "Canon EOS-1Ds Mark II", .place = CanonFileInfoSwapped},
    {.maker = "Canon",
     .exifModel = "Canon EOS-1D Mark III",
     .place = CanonCameraInfo,
     .offset = 0x176,
     .addend = 1},
    {.maker = "Canon", .exifModel = "Canon EOS R5", .place = CanonCameraInfo, .offset = 0x0AF1},
    {.maker = "Canon", .exifModel = "Canon EOS R6", .place = CanonCameraInfo, .offset = 0x0AF1},
    {.maker = "Canon", .exifModel = "Canon EOS R6m2", .place = CanonCameraInfo, .offset = 0x0D29},
    {.maker = "Canon", .exifModel = "Canon EOS R8", .place = CanonCameraInfo, .offset = 0x0D29},
    {.maker = "Canon", .exifModel = "Canon EOS R50", .place = CanonCameraInfo, .offset = 0x0D29},
    {.maker = "Canon",
     .exifModel = "Canon PowerShot G5 X Mark II",
     .place = CanonCameraInfo,
     .offset = 0x0293},
    // Sony bodies of 2015 and later.
    {.maker = "Sony", .exifModel = "ILCE-1", .place = SonyCipherBlock, .sony = kBlockIlce1},
    {.maker = "Sony", .exifModel = "ILCE-6100", .place = SonyCipherBlock, .sony = kBlockIlce6400},
    {.maker = "Sony", .exifModel = "ILCE-6100A", .place = SonyCipherBlock, .sony = kBlockIlce6400a},
    {.maker = "Sony", .exifModel = "ILCE-6300", .place = SonyCipherBlock, .sony = kBlockIlce6500},
    {.maker = "Sony", .exifModel = "ILCE-6400", .place = SonyCipherBlock, .sony = kBlockIlce6400},
    {.maker = "Sony", .exifModel = "ILCE-6400A", .place = SonyCipherBlock, .sony = kBlockIlce6400a},
    {.maker = "Sony", .exifModel = "ILCE-6500", .place = SonyCipherBlock, .sony = kBlockIlce6500},
    {.maker = "Sony", .exifModel = "ILCE-6600", .place = SonyCipherBlock, .sony = kBlockIlce6400},
    {.maker = "Sony", .exifModel = "ILCE-7C", .place = SonyCipherBlock, .sony = kBlockIlce6400},
    {.maker = "Sony", .exifModel = "ILCE-7M3", .place = SonyCipherBlock, .sony = kBlockIlce7m3},
    {.maker = "Sony", .exifModel = "ILCE-7M4", .place = SonyCipherBlock, .sony = kBlockIlce7m4},
    {.maker = "Sony", .exifModel = "ILCE-7RM2", .place = SonyCipherBlock, .sony = kBlockIlce7rm2},
    {.maker = "Sony", .exifModel = "ILCE-7RM3", .place = SonyCipherBlock, .sony = kBlockIlce7m3},
    {.maker = "Sony", .exifModel = "ILCE-7RM3A", .place = SonyCipherBlock, .sony = kBlockIlce7m3},
    {.maker = "Sony", .exifModel = "ILCE-7RM4", .place = SonyCipherBlock, .sony = kBlockIlce6400},
    {.maker = "Sony", .exifModel = "ILCE-7RM4A", .place = SonyCipherBlock, .sony = kBlockIlce6400},
    {.maker = "Sony", .exifModel = "ILCE-7RM5", .place = SonyCipherBlock, .sony = kBlockIlce7m4},
    {.maker = "Sony", .exifModel = "ILCE-7SM2", .place = SonyCipherBlock, .sony = kBlockIlce7rm2},
    {.maker = "Sony", .exifModel = "ILCE-7SM3", .place = SonyCipherBlock, .sony = kBlockIlce7m4},
    {.maker = "Sony", .exifModel = "ILCE-9", .place = SonyCipherBlock, .sony = kBlockIlce9},
    {.maker = "Sony", .exifModel = "ILCE-9M2", .place = SonyCipherBlock, .sony = kBlockIlce6400},
    {.maker = "Sony", .exifModel = "ILCA-99M2", .place = SonyCipherBlock, .sony = kBlockIlca99m2},
    {.maker = "Sony", .exifModel = "ILME-FX3", .place = SonyCipherBlock, .sony = kBlockIlce7m4},
    {.maker = "Sony", .exifModel = "ZV-E10", .place = SonyCipherBlock, .sony = kBlockIlce6400},
    // Earlier Sony bodies. The α7R's 0x32 wraps at 65 536: not read as its
    // count. The third count of the α7, 7R, 7S, 7M2 and 6000 moves with their
    // firmware: not read.
    {.maker = "Sony", .exifModel = "ILCE-7R", .place = NotPublished, .sony = kBlockIlce7},
    {.maker = "Sony", .exifModel = "ILCE-7", .place = SonyCipherBlock, .sony = kBlockIlce7},
    {.maker = "Sony", .exifModel = "ILCE-7S", .place = SonyCipherBlock, .sony = kBlockIlce7},
    {.maker = "Sony", .exifModel = "ILCE-7M2", .place = SonyCipherBlock, .sony = kBlockIlce7},
    {.maker = "Sony", .exifModel = "ILCE-3000", .place = SonyCipherBlock, .sony = kBlockNex6},
    {.maker = "Sony", .exifModel = "ILCE-3500", .place = SonyCipherBlock, .sony = kBlockNex6},
    {.maker = "Sony", .exifModel = "ILCE-5000", .place = SonyCipherBlock, .sony = kBlockIlce5000},
    {.maker = "Sony", .exifModel = "ILCE-5100", .place = SonyCipherBlock, .sony = kBlockIlce5100},
    {.maker = "Sony", .exifModel = "ILCE-6000", .place = SonyCipherBlock, .sony = kBlockIlce7},
    {.maker = "Sony", .exifModel = "ILCE-QX1", .place = SonyCipherBlock, .sony = kBlockIlce5100},
    {.maker = "Sony", .exifModel = "ILCA-68", .place = SonyCipherBlock, .sony = kBlockIlca77m2},
    {.maker = "Sony", .exifModel = "ILCA-77M2", .place = SonyCipherBlock, .sony = kBlockIlca77m2},
    {.maker = "Sony", .exifModel = "SLT-A58", .place = SonyCipherBlock, .sony = kBlockSltA99},
    // The A99 and the A99V.
    {.maker = "Sony",
     .exifModel = "SLT-A99",
     .modelPrefix = true,
     .place = SonyCipherBlock,
     .sony = kBlockSltA99},
    {.maker = "Sony",
     .exifModel = "SLT-A37",
     .modelPrefix = true,
     .place = SonyCipherBlock,
     .sony = kBlockSltA77},
    {.maker = "Sony",
     .exifModel = "SLT-A57",
     .modelPrefix = true,
     .place = SonyCipherBlock,
     .sony = kBlockSltA77},
    {.maker = "Sony",
     .exifModel = "SLT-A65",
     .modelPrefix = true,
     .place = SonyCipherBlock,
     .sony = kBlockSltA77},
    {.maker = "Sony",
     .exifModel = "SLT-A77",
     .modelPrefix = true,
     .place = SonyCipherBlock,
     .sony = kBlockSltA77},
    {.maker = "Sony",
     .exifModel = "SLT-A",
     .modelPrefix = true,
     .place = SonyCipherBlock,
     .sony = kBlockSlt},
    {.maker = "Sony", .exifModel = "NEX-3N", .place = SonyCipherBlock, .sony = kBlockNex6},
    {.maker = "Sony", .exifModel = "NEX-5R", .place = SonyCipherBlock, .sony = kBlockNex6},
    {.maker = "Sony", .exifModel = "NEX-5T", .place = SonyCipherBlock, .sony = kBlockNex6},
    {.maker = "Sony", .exifModel = "NEX-6", .place = SonyCipherBlock, .sony = kBlockNex6},
    {.maker = "Sony", .exifModel = "NEX-VG30E", .place = SonyCipherBlock, .sony = kBlockNex6},
    {.maker = "Sony", .exifModel = "NEX-VG900", .place = SonyCipherBlock, .sony = kBlockNex6},
    {.maker = "Sony", .exifModel = "NEX-F3", .place = SonyCipherBlock, .sony = kBlockNexF3},
    {.maker = "Sony", .exifModel = "NEX-5N", .place = SonyCipherBlock, .sony = kBlockNex7},
    {.maker = "Sony", .exifModel = "NEX-7", .place = SonyCipherBlock, .sony = kBlockNex7},
    {.maker = "Sony", .exifModel = "NEX-VG20E", .place = SonyCipherBlock, .sony = kBlockNex7},
    {.maker = "Sony",
     .exifModel = "NEX-",
     .modelPrefix = true,
     .place = SonyCipherBlock,
     .sony = kBlockNex},
    // Bodies of 2023 and later, in the layout of that year.
    {.maker = "Sony", .exifModel = "ILCE-6700", .place = SonyCipherBlock, .sony = kBlockIlce6700},
    {.maker = "Sony", .exifModel = "ILCE-7CM2", .place = SonyCipherBlock, .sony = kBlockIlce6700},
    {.maker = "Sony", .exifModel = "ILCE-7CR", .place = SonyCipherBlock, .sony = kBlockIlce6700},
    {.maker = "Sony", .exifModel = "ILME-FX2", .place = SonyCipherBlock, .sony = kBlockIlce6700},
    {.maker = "Sony", .exifModel = "ILCE-1M2", .place = SonyCipherBlock, .sony = kBlockIlce1m2},
    {.maker = "Sony", .exifModel = "ILCE-7M5", .place = SonyCipherBlock, .sony = kBlockIlce1m2},
    {.maker = "Sony", .exifModel = "ZV-E1", .place = NotPublished, .sony = kBlockZvE1},
    {.maker = "Sony", .exifModel = "ZV-E10M2", .place = NotPublished},
#ifdef OBTURON3_MORE_CAMERA_BODIES
// Rows a test adds: the bodies of a model that reads by another's rule.
#include OBTURON3_MORE_CAMERA_BODIES
#endif
};

// ASCII letters in any case, as in the "C" locale whatever the program's,
// compared in place (every photo's model is looked for among the rows).
bool StartsWithLetters(std::string_view text, std::string_view prefix) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    return !prefix.empty() && text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [&upper](char a, char b) { return upper(a) == upper(b); });
}

// Any case: the same body is written "EOS-1DS" by one firmware, "EOS-1Ds" by another.
bool Matches(const CameraBody& body, std::string_view model) {
    return body.modelPrefix
               ? StartsWithLetters(model, body.exifModel)
               : model.size() == body.exifModel.size() && StartsWithLetters(model, body.exifModel);
}

}  // namespace

std::span<const CameraBody> CameraBodies() {
    return kBodies;
}

const CameraBody* CameraBodyOf(const CameraMaker& maker, std::string_view model) {
    for (const CameraBody& body : kBodies) {
        if (body.maker == maker.name && Matches(body, model)) return &body;
    }
    return nullptr;
}

const CameraBody* CameraBodyByExifModel(std::string_view model) {
    for (const CameraBody& body : kBodies) {
        if (!body.modelPrefix && model == body.exifModel) return &body;
    }
    return nullptr;
}

const CameraModel* CameraModelByExifModel(std::string_view exifModel) {
    const CameraBody* body = CameraBodyByExifModel(exifModel);
    return body != nullptr ? CameraModelByCode(body->ruleModel) : nullptr;
}

std::optional<CountPlace> CountPlaceOf(std::string_view make, std::string_view model) {
    const CameraMaker* maker = CameraMakerOf(make);
    if (maker == nullptr) return std::nullopt;
    const CameraBody* body = CameraBodyOf(*maker, model);
    return body != nullptr ? body->place : maker->place;
}
