/*
 * Answers the two information options with text built from the version, the camera models and a
 * fixed option list. Handle picks the answer and writes it to a stream; Answer runs Handle on a
 * string and sends the result through WriteAll, so that a failed write is noticed and becomes
 * status 2.
 */
#include "InfoOptions.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "FrenchSystemError.h"
#include "ModelCommands.h"
#include "VersionInfo.h"

namespace {

constexpr std::size_t kLineWidth = 79;  // characters, line feed excluded

// Added as it stands, not through Wrapped, which would collapse the aligned spaces and the line
// breaks.
constexpr const char* kOptionsText =
    "  PHOTO                 ouvre cette photo au démarrage ; choisissez ensuite\n"
    "                        l'appareil dans le menu « Appareil »\n"
    "  DOSSIER               ouvre l'historique des déclenchements des photos de ce\n"
    "                        dossier et de ses sous-dossiers\n"
    "  /p PHOTO              imprime la photo sur l'imprimante par défaut, puis quitte\n"
    "  /pt PHOTO IMPRIMANTE PILOTE PORT\n"
    "                        imprime la photo sur l'imprimante nommée, puis quitte\n"
    "  /Unregister           efface les réglages enregistrés du programme, puis quitte\n"
    "  --version             affiche la version, puis quitte\n"
    "  --help                affiche cette aide, puis quitte\n"
    "\n"
    "Les options s'écrivent aussi avec « - » au lieu de « / ».\n";

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx: "é" is C3
// A9, of which only C3 counts, giving 1.
std::size_t CharacterCount(const std::string& utf8) {
    std::size_t count = 0;
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// `text` cut into lines of at most kLineWidth characters, between words.
std::string Wrapped(const std::string& text) {
    std::istringstream words(text);
    std::string result, line, word;
    while (words >> word) {
        // The 1 is the joining space: a line of 70 characters takes a word of 8 (79 in all), but a
        // word of 9 makes 80 and starts a new line. A word longer than the limit stands uncut on
        // its own line.
        if (!line.empty() && CharacterCount(line) + 1 + CharacterCount(word) > kLineWidth) {
            result += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return result + line + "\n";
}

// "Affiche ... (D70, D50, ...) ...", the models as the "Appareil" menu names them.
std::string SummaryText() {
    std::string models;
    for (const ModelCommand* command : ModelCommandsInMenuOrder()) {
        models += (models.empty() ? "" : ", ") + std::string(command->menuText);
    }
    return Wrapped("Affiche le nombre de déclenchements d'un reflex Nikon (" + models +
                   ") à partir d'une photo JPEG prise par l'appareil.");
}

std::string UsageTextOnce() {
    return "Utilisation : obturon3 [OPTION] [PHOTO | DOSSIER]\n" + SummaryText() + "\n" + kOptionsText;
}

// Writes `text` whole; false, with errno set, when it could not.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // write may take only a part: after 4096 of 5000 bytes, the next turn starts at 4096 with
        // 904 left.
        const ssize_t count = ::write(fd, text.data() + done, text.size() - done);
        // Interrupted by a signal before anything was written: try the same bytes again.
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            // A count of 0 sets no errno, and the caller builds its message from it.
            if (count == 0) errno = EIO;
            return false;
        }
        done += std::size_t(count);
    }
    return true;
}

}  // namespace

std::string InfoOptions::VersionText() {
    return std::string(VersionInfo::kInternalName) + " " + VersionInfo::kVersion;
}

const char* InfoOptions::UsageText() {
    // Static, so that the text is built once and the pointer returned stays valid between calls.
    static const std::string text = UsageTextOnce();
    return text.c_str();
}

std::optional<int> InfoOptions::Handle(int argc, const char* const* argv, std::ostream& out) {
    // The first of the two options decides, and other arguments are passed over: "photo.jpg --help
    // --version" prints the help.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            out << VersionText() << '\n';
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            out << UsageText();
            return 0;
        }
    }
    return std::nullopt;
}

std::optional<int> InfoOptions::Answer(int argc, const char* const* argv, int outFd, int errFd) {
    std::ostringstream answer;
    const std::optional<int> status = Handle(argc, argv, answer);
    // Neither option was given: nothing has been written, and the empty result tells the caller
    // so.
    if (!status) return status;
    if (WriteAll(outFd, answer.str())) return status;
    const std::string message = "obturon3 : impossible d'écrire sur la sortie standard : " +
                                FrenchSystemError::Text(errno) + "\n";
    // If this write fails too, there is nowhere left to report it; the status still tells.
    static_cast<void>(WriteAll(errFd, message));
    return 2;
}
