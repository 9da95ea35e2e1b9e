#include "CameraBodies.h"

#include <algorithm>
#include <cctype>

#include "CanonMakerNote.h"
#include "FujifilmMakerNote.h"
#include "NikonMakerNote.h"
#include "OlympusMakerNote.h"
#include "PanasonicMakerNote.h"
#include "PentaxMakerNote.h"
#include "RicohMakerNote.h"
#include "SharedState.h"
#include "SigmaMakerNote.h"
#include "SonyMakerNote.h"

namespace {

using enum CountPlace;

// Signed notes are tried in this order before the Make is looked at.
constexpr CameraMaker kMakers[] = {
    {"Nikon",
     {"NIKON"},
     MakerNoteTag,
     ReadNikonMakerNote,
     ReadBareNikonMakerNote,
     "de tous les Nikon qui l'écrivent (pas les D1, D100 ni Coolpix)"},
    {"Pentax",
     {"PENTAX", "ASAHI"},
     MakerNoteTag,
     ReadPentaxMakerNote,
     ReadBarePentaxMakerNote,
     "des Pentax (chiffré avec la date de la photo ; pas les *ist D et *ist DS)"},
    {"Canon",
     {"CANON"},
     InCamera,
     nullptr,
     ReadCanonMakerNote,
     "des Canon qui l'écrivent (EOS-1D, 1Ds et leurs Mark II, 1D Mark III, R5, R6, R6 Mark II, "
     "R8, R50, PowerShot G5 X Mark II ; les autres le gardent dans l'appareil)"},
    {"Sony",
     {"SONY"},
     NotPublished,
     ReadSonyMakerNote,
     ReadBareSonyMakerNote,
     "des Sony dont la disposition est publiée (SLT, ILCA, NEX, ILCE jusqu'aux α1, α7 IV, "
     "α7R V, α7S III, FX3 ; déchiffré ; leurs deuxième et troisième compteurs à part ; celui "
     "de l'obturateur mécanique des α6700, α7C II, α7CR, FX2, et des α1 II et α7 V sur les "
     "photos de cet obturateur)"},
    {"Fujifilm", {"FUJIFILM"}, InCamera, ReadFujifilmMakerNote, nullptr, {}},
    // Makers whose files hold no count: the serial is 0xA431's, else their
    // notes' where they keep one (OM System's notes are Olympus's).
    {"Olympus", {"OLYMPUS"}, InCamera, ReadOlympusMakerNote, nullptr, {}},
    {"OM System", {"OM DIGITAL", "OM SYSTEM"}, InCamera, nullptr, nullptr, {}},
    {"Panasonic", {"PANASONIC"}, InCamera, ReadPanasonicMakerNote, nullptr, {}},
    {"Leica", {"LEICA"}, InCamera, nullptr, nullptr, {}},
    {"Ricoh", {"RICOH"}, InCamera, ReadRicohMakerNote, nullptr, {}},
    {"Samsung", {"SAMSUNG"}, InCamera, nullptr, nullptr, {}},
    {"Sigma", {"SIGMA"}, InCamera, ReadSigmaMakerNote, nullptr, {}},
    {"Apple", {"APPLE"}, InCamera, nullptr, nullptr, {}},
    {"Google", {"GOOGLE"}, InCamera, nullptr, nullptr, {}},
    {"Xiaomi", {"XIAOMI"}, InCamera, nullptr, nullptr, {}},
    {"Huawei", {"HUAWEI"}, InCamera, nullptr, nullptr, {}},
    {"OnePlus", {"ONEPLUS"}, InCamera, nullptr, nullptr, {}},
};

// Sony's layout of 2023 (exiftool's "Tag9050d"), always or on the frames of
// the mechanical shutter alone.
constexpr SonyBlockPlaces kSonyMechanical{
    .serial = 0x38, .serialBytes = 6, .mechanicalCount = true};
constexpr SonyBlockPlaces kSonyMechanicalFrames{
    .serial = 0x38, .serialBytes = 6, .zeroPrefix = 5, .mechanicalCount = true};

// Bodies with a fixed-position reader, bodies that store no count, and the
// Canon bodies that do store one (with the published place of their count).
constexpr CameraBody kBodies[] = {
    {"Nikon", "NIKON D70", false, MakerNoteTag, 0, 0, kCameraD70},
    {"Nikon", "NIKON D70s", false, MakerNoteTag, 0, 0, kCameraD70},
    {"Nikon", "NIKON D50", false, MakerNoteTag, 0, 0, kCameraD50},
    {"Nikon", "NIKON D2H", false, MakerNoteTag, 0, 0, kCameraD2H},
    {"Nikon", "NIKON D2Hs", false, MakerNoteTag, 0, 0, kCameraD2H},
    {"Nikon", "NIKON D2X", false, MakerNoteTag, 0, 0, kCameraD2X},
    {"Nikon", "NIKON D2Xs", false, MakerNoteTag, 0, 0, kCameraD2X},
    {"Nikon", "NIKON D200", false, MakerNoteTag, 0, 0, kCameraD200},
    {"Nikon", "NIKON D1", false, InCamera, 0, 0, 0},
    {"Nikon", "NIKON D1H", false, InCamera, 0, 0, 0},
    {"Nikon", "NIKON D1X", false, InCamera, 0, 0, 0},
    {"Nikon", "NIKON D100", false, InCamera, 0, 0, 0},
    {"Nikon", "COOLPIX", true, InCamera, 0, 0, 0},
    {"Nikon", "E", true, InCamera, 0, 0, 0},  // older Coolpix: "E775", "E990"
    {"Pentax", "PENTAX *ist D", false, InCamera, 0, 0, 0},
    {"Pentax", "PENTAX *ist DS", false, InCamera, 0, 0, 0},
    {"Canon", "Canon EOS-1D", false, CanonFileInfo, 0, 0, 0},
    {"Canon", "Canon EOS-1DS", false, CanonFileInfo, 0, 0, 0},
    {"Canon", "Canon EOS-1D Mark II", false, CanonFileInfoSwapped, 0, 0, 0},
    {"Canon", "Canon EOS-1D Mark II N", false, CanonFileInfoSwapped, 0, 0, 0},
    {"Canon", "Canon EOS-1Ds Mark II", false, CanonFileInfoSwapped, 0, 0, 0},
    {"Canon", "Canon EOS-1D Mark III", false, CanonCameraInfo, 0x176, 1, 0},
    {"Canon", "Canon EOS R5", false, CanonCameraInfo, 0x0AF1, 0, 0},
    {"Canon", "Canon EOS R6", false, CanonCameraInfo, 0x0AF1, 0, 0},
    {"Canon", "Canon EOS R6m2", false, CanonCameraInfo, 0x0D29, 0, 0},
    {"Canon", "Canon EOS R8", false, CanonCameraInfo, 0x0D29, 0, 0},
    {"Canon", "Canon EOS R50", false, CanonCameraInfo, 0x0D29, 0, 0},
    {"Canon", "Canon PowerShot G5 X Mark II", false, CanonCameraInfo, 0x0293, 0, 0},
    // Sony bodies of 2015 and later: the count at 0x3A of the block, the
    // second count at 0x50, 0x52 or 0x58, the third at 0x19F, 0x1CB or 0x1CD,
    // the internal serial in 6 bytes at 0x88 (0x8A on the α1). The α9's
    // second count moved with its firmware 5.0 and 6.0, from 0x58 to 0x50.
    {"Sony", "ILCE-1", false, SonyCipherBlock, 0x3A, 0, 0, {0x50, 0, 0x8A, 6}},
    {"Sony", "ILCE-6100", false, SonyCipherBlock, 0x3A, 0, 0, {0x50, 0x19F, 0x88, 6}},
    {"Sony", "ILCE-6100A", false, SonyCipherBlock, 0x3A, 0, 0, {0x50, 0, 0x88, 6}},
    {"Sony", "ILCE-6300", false, SonyCipherBlock, 0x3A, 0, 0, {0x58, 0x1CD, 0x88, 6}},
    {"Sony", "ILCE-6400", false, SonyCipherBlock, 0x3A, 0, 0, {0x50, 0x19F, 0x88, 6}},
    {"Sony", "ILCE-6400A", false, SonyCipherBlock, 0x3A, 0, 0, {0x50, 0, 0x88, 6}},
    {"Sony", "ILCE-6500", false, SonyCipherBlock, 0x3A, 0, 0, {0x58, 0x1CD, 0x88, 6}},
    {"Sony", "ILCE-6600", false, SonyCipherBlock, 0x3A, 0, 0, {0x50, 0x19F, 0x88, 6}},
    {"Sony", "ILCE-7C", false, SonyCipherBlock, 0x3A, 0, 0, {0x50, 0x19F, 0x88, 6}},
    {"Sony", "ILCE-7M3", false, SonyCipherBlock, 0x3A, 0, 0, {0x52, 0x19F, 0x88, 6}},
    {"Sony", "ILCE-7M4", false, SonyCipherBlock, 0x3A, 0, 0, {0x50, 0, 0x88, 6}},
    {"Sony", "ILCE-7RM2", false, SonyCipherBlock, 0x3A, 0, 0, {0x58, 0x1CB, 0x88, 6}},
    {"Sony", "ILCE-7RM3", false, SonyCipherBlock, 0x3A, 0, 0, {0x52, 0x19F, 0x88, 6}},
    {"Sony", "ILCE-7RM3A", false, SonyCipherBlock, 0x3A, 0, 0, {0x52, 0x19F, 0x88, 6}},
    {"Sony", "ILCE-7RM4", false, SonyCipherBlock, 0x3A, 0, 0, {0x50, 0x19F, 0x88, 6}},
    {"Sony", "ILCE-7RM4A", false, SonyCipherBlock, 0x3A, 0, 0, {0x50, 0x19F, 0x88, 6}},
    {"Sony", "ILCE-7RM5", false, SonyCipherBlock, 0x3A, 0, 0, {0x50, 0, 0x88, 6}},
    {"Sony", "ILCE-7SM2", false, SonyCipherBlock, 0x3A, 0, 0, {0x58, 0x1CB, 0x88, 6}},
    {"Sony", "ILCE-7SM3", false, SonyCipherBlock, 0x3A, 0, 0, {0x50, 0, 0x88, 6}},
    {"Sony",
     "ILCE-9",
     false,
     SonyCipherBlock,
     0x3A,
     0,
     0,
     {0x58, 0x19F, 0x88, 6, {"ILCE-9 v5.0", "ILCE-9 v6.0"}, 0x50}},
    {"Sony", "ILCE-9M2", false, SonyCipherBlock, 0x3A, 0, 0, {0x50, 0x19F, 0x88, 6}},
    {"Sony", "ILCA-99M2", false, SonyCipherBlock, 0x3A, 0, 0, {0, 0x1CD, 0x88, 6}},
    {"Sony", "ILME-FX3", false, SonyCipherBlock, 0x3A, 0, 0, {0x50, 0, 0x88, 6}},
    {"Sony", "ZV-E10", false, SonyCipherBlock, 0x3A, 0, 0, {0x50, 0x19F, 0x88, 6}},
    // Earlier bodies: the count at 0x32, the second at 0x4C (E-mount), the
    // third at 0x1A0, 0x1AA or 0x1BD, the internal serial in 4 bytes at 0x7C
    // (5 at 0xF0 on the SLT and ILCA). The α7R's 0x32 wraps at 65 536: not
    // read as its count. The third count of the α7, 7R, 7S, 7M2 and 6000
    // moves with their firmware: not read.
    {"Sony", "ILCE-7R", false, NotPublished, 0x32, 0, 0, {0x4C, 0, 0x7C, 4}},
    {"Sony", "ILCE-7", false, SonyCipherBlock, 0x32, 0, 0, {0x4C, 0, 0x7C, 4}},
    {"Sony", "ILCE-7S", false, SonyCipherBlock, 0x32, 0, 0, {0x4C, 0, 0x7C, 4}},
    {"Sony", "ILCE-7M2", false, SonyCipherBlock, 0x32, 0, 0, {0x4C, 0, 0x7C, 4}},
    {"Sony", "ILCE-3000", false, SonyCipherBlock, 0x32, 0, 0, {0, 0x1AA, 0x7C, 4}},
    {"Sony", "ILCE-3500", false, SonyCipherBlock, 0x32, 0, 0, {0, 0x1AA, 0x7C, 4}},
    {"Sony", "ILCE-5000", false, SonyCipherBlock, 0x32, 0, 0, {0x4C, 0x1AA, 0x7C, 4}},
    {"Sony", "ILCE-5100", false, SonyCipherBlock, 0x32, 0, 0, {0x4C, 0x1A0, 0x7C, 4}},
    {"Sony", "ILCE-6000", false, SonyCipherBlock, 0x32, 0, 0, {0x4C, 0, 0x7C, 4}},
    {"Sony", "ILCE-QX1", false, SonyCipherBlock, 0x32, 0, 0, {0x4C, 0x1A0, 0x7C, 4}},
    {"Sony", "ILCA-68", false, SonyCipherBlock, 0x32, 0, 0, {0, 0x1A0, 0xF0, 5}},
    {"Sony", "ILCA-77M2", false, SonyCipherBlock, 0x32, 0, 0, {0, 0x1A0, 0xF0, 5}},
    {"Sony", "SLT-A58", false, SonyCipherBlock, 0x32, 0, 0, {0, 0x1AA, 0xF0, 5}},
    {"Sony", "SLT-A99", true, SonyCipherBlock, 0x32, 0, 0, {0, 0x1AA, 0xF0, 5}},  // and A99V
    {"Sony", "SLT-A37", true, SonyCipherBlock, 0x32, 0, 0, {0, 0x1BD, 0xF0, 5}},
    {"Sony", "SLT-A57", true, SonyCipherBlock, 0x32, 0, 0, {0, 0x1BD, 0xF0, 5}},
    {"Sony", "SLT-A65", true, SonyCipherBlock, 0x32, 0, 0, {0, 0x1BD, 0xF0, 5}},
    {"Sony", "SLT-A77", true, SonyCipherBlock, 0x32, 0, 0, {0, 0x1BD, 0xF0, 5}},
    {"Sony", "SLT-A", true, SonyCipherBlock, 0x32, 0, 0, {0, 0, 0xF0, 5}},
    {"Sony", "NEX-3N", false, SonyCipherBlock, 0x32, 0, 0, {0, 0x1AA, 0x7C, 4}},
    {"Sony", "NEX-5R", false, SonyCipherBlock, 0x32, 0, 0, {0, 0x1AA, 0x7C, 4}},
    {"Sony", "NEX-5T", false, SonyCipherBlock, 0x32, 0, 0, {0, 0x1AA, 0x7C, 4}},
    {"Sony", "NEX-6", false, SonyCipherBlock, 0x32, 0, 0, {0, 0x1AA, 0x7C, 4}},
    {"Sony", "NEX-VG30E", false, SonyCipherBlock, 0x32, 0, 0, {0, 0x1AA, 0x7C, 4}},
    {"Sony", "NEX-VG900", false, SonyCipherBlock, 0x32, 0, 0, {0, 0x1AA, 0x7C, 4}},
    {"Sony", "NEX-F3", false, SonyCipherBlock, 0x32, 0, 0, {0, 0x1BD, 0x7C, 4}},
    {"Sony", "NEX-5N", false, SonyCipherBlock, 0x32, 0, 0, {0, 0x1BD, 0, 0}},
    {"Sony", "NEX-7", false, SonyCipherBlock, 0x32, 0, 0, {0, 0x1BD, 0, 0}},
    {"Sony", "NEX-VG20E", false, SonyCipherBlock, 0x32, 0, 0, {0, 0x1BD, 0, 0}},
    {"Sony", "NEX-", true, SonyCipherBlock, 0x32, 0, 0, {0, 0, 0x7C, 4}},
    // Bodies of 2023 and later: the mechanical shutter's own count at 0x0A,
    // the internal serial in 6 bytes at 0x38. The α1 II and α7 V write this
    // layout only on frames of the mechanical shutter, whose block begins
    // with five zero bytes; the ZV-E1 keeps its serial there but no count.
    {"Sony", "ILCE-6700", false, SonyCipherBlock, 0x0A, 0, 0, kSonyMechanical},
    {"Sony", "ILCE-7CM2", false, SonyCipherBlock, 0x0A, 0, 0, kSonyMechanical},
    {"Sony", "ILCE-7CR", false, SonyCipherBlock, 0x0A, 0, 0, kSonyMechanical},
    {"Sony", "ILME-FX2", false, SonyCipherBlock, 0x0A, 0, 0, kSonyMechanical},
    {"Sony", "ILCE-1M2", false, SonyCipherBlock, 0x0A, 0, 0, kSonyMechanicalFrames},
    {"Sony", "ILCE-7M5", false, SonyCipherBlock, 0x0A, 0, 0, kSonyMechanicalFrames},
    {"Sony", "ZV-E1", false, NotPublished, 0, 0, 0, {.serial = 0x38, .serialBytes = 6}},
    {"Sony", "ZV-E10M2", false, NotPublished, 0, 0, 0},
};

bool StartsWithLetters(std::string_view text, std::string_view prefix) {
    return !prefix.empty() && text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) ==
                      std::toupper(static_cast<unsigned char>(b));
           });
}

// Any case: the same body is written "EOS-1DS" by one firmware, "EOS-1Ds" by another.
bool Matches(const CameraBody& body, std::string_view model) {
    return body.modelPrefix
               ? StartsWithLetters(model, body.exifModel)
               : model.size() == body.exifModel.size() && StartsWithLetters(model, body.exifModel);
}

}  // namespace

std::span<const CameraMaker> CameraMakers() {
    return kMakers;
}

std::span<const CameraBody> CameraBodies() {
    return kBodies;
}

const CameraMaker* CameraMakerOf(std::string_view make) {
    for (const CameraMaker& maker : kMakers) {
        for (const std::string_view prefix : maker.makePrefixes) {
            if (StartsWithLetters(make, prefix)) return &maker;
        }
    }
    return nullptr;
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

std::optional<CountPlace> CountPlaceOf(std::string_view make, std::string_view model) {
    const CameraMaker* maker = CameraMakerOf(make);
    if (maker == nullptr) return std::nullopt;
    const CameraBody* body = CameraBodyOf(*maker, model);
    return body != nullptr ? body->place : maker->place;
}
