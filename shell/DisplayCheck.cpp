/*
 * Reports a missing display by two routes: Check judges the arguments and environment beforehand,
 * and a Qt message handler catches the fatal platform message when the start fails all the same.
 * Until PlatformStarted, the handler stores Qt's non-fatal platform lines in a list. The list is
 * handed to the previous handler when the platform is up, or earlier if a message of another kind
 * passes through.
 */
#include "DisplayCheck.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A variable set to an empty string counts as unset, so "DISPLAY=" is the same as no DISPLAY.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// The platform asked for: "-platform NAME" wins over QT_QPA_PLATFORM.
std::string RequestedPlatform(int argc, const char* const* argv) {
    // Stops one short of the end so that argv[i + 1] is a real argument; a final "-platform"
    // without a name falls through to the variable.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            return argv[i + 1];
        }
    }
    const char* variable = std::getenv("QT_QPA_PLATFORM");
    return variable != nullptr ? variable : "";
}

QtMessageHandler g_previousHandler = nullptr;

// Qt's own lines about its platform, held back until the platform is up: when
// it cannot start, the French message is the only one the user reads.
struct HeldMessage {
    QtMsgType type;
    // A copy, since the context's pointer need not outlive the handler's call.
    std::string category;
    QString text;
};
std::vector<HeldMessage>& HeldMessages() {
    static std::vector<HeldMessage> held;
    return held;
}
bool g_bPlatformUp = false;

bool IsPlatformMessage(const QMessageLogContext& context, const QString& message) {
    const bool qpa =
        context.category != nullptr && std::strncmp(context.category, "qt.qpa", 6) == 0;
    return qpa || message.contains(QLatin1String("platform plugin"));
}

void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (g_previousHandler != nullptr) g_previousHandler(type, context, message);
}

void PassOnHeldMessages() {
    std::vector<HeldMessage> held;
    // Emptied before the loop, so that a message held meanwhile cannot change the vector being
    // read, and no line goes out twice.
    held.swap(HeldMessages());
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        PassOn(message.type, context, message.text);
    }
}

void PlatformFailureHandler(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    // Tested first: the held lines are dropped here, and _Exit ends the process before Qt can
    // abort it.
    if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
        std::fputs(DisplayCheck::Message(), stderr);
        std::fflush(stderr);
        std::_Exit(DisplayCheck::kNoDisplayStatus);
    }
    if (!g_bPlatformUp && type != QtFatalMsg && IsPlatformMessage(context, message)) {
        HeldMessages().push_back({type, context.category ? context.category : "", message});
        return;
    }
    // Earlier held lines go first, which keeps the messages in the order they were logged.
    PassOnHeldMessages();
    PassOn(type, context, message);
}

}  // namespace

const char* DisplayCheck::Message() {
    return "Obturon3 : aucun affichage graphique n'est disponible. Lancez le programme depuis "
           "une session de bureau, ou sous un affichage virtuel (xvfb-run -a obturon3).\n";
}

std::optional<int> DisplayCheck::Check(int argc, const char* const* argv, std::ostream& err) {
    const std::string platform = RequestedPlatform(argc, argv);
    // rfind at position 0 tests the prefix: "xcb" and "xcb:option" match, "offscreen" does not and
    // needs no display here.
    const bool x11 = platform.empty() || platform.rfind("xcb", 0) == 0;
    if (!x11 || IsSet("DISPLAY")) return std::nullopt;
    if (platform.empty() && IsSet("WAYLAND_DISPLAY")) return std::nullopt;  // Qt may choose it
    err << Message();
    return kNoDisplayStatus;
}

void DisplayCheck::PlatformStarted() {
    g_bPlatformUp = true;
    PassOnHeldMessages();
}

void DisplayCheck::InstallPlatformFailureHandler() {
    QtMessageHandler previous = qInstallMessageHandler(PlatformFailureHandler);
    // A second installation gets this very handler back; storing it would make PassOn call it
    // without end.
    if (previous != PlatformFailureHandler) g_previousHandler = previous;
}
