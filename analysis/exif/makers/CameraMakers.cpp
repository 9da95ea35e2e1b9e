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
#include "SigmaMakerNote.h"
#include "SonyMakerNote.h"

// The makers' table, apart from the bodies' table: its rows name the makers'
// note readers, and the readers look their bodies up in the bodies' table, so
// that neither file includes the other's readers.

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

bool StartsWithLetters(std::string_view text, std::string_view prefix) {
    return !prefix.empty() && text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) ==
                      std::toupper(static_cast<unsigned char>(b));
           });
}

}  // namespace

std::span<const CameraMaker> CameraMakers() {
    return kMakers;
}

const CameraMaker* CameraMakerOf(std::string_view make) {
    for (const CameraMaker& maker : kMakers) {
        for (const std::string_view prefix : maker.makePrefixes) {
            if (StartsWithLetters(make, prefix)) return &maker;
        }
    }
    return nullptr;
}
