#pragma once

#include <optional>
#include <ostream>

// The desktop program needs a graphical display. Without one it says so in
// French on standard error and ends with kNoDisplayStatus, instead of the
// abort (and core dump) that Qt gives when no platform can start.
class DisplayCheck {
public:
    static constexpr int kNoDisplayStatus = 3;
    static const char* Message();

    // Before Qt starts, from the environment and the arguments: when the X11
    // platform would be used (none named, or "xcb") and no display is named
    // (neither DISPLAY nor, for Qt's own choice, WAYLAND_DISPLAY), writes the
    // message to `err` and returns the status; else nothing.
    static std::optional<int> Check(int argc, const char* const* argv, std::ostream& err);

    // For what the check cannot see (a display named but unreachable, a
    // platform that cannot start): Qt's fatal message about its platform
    // ends the program with the same message and status. Other messages go
    // to the handler that was there before. Qt's lines about its platform
    // are held back until PlatformStarted(), so that none of them comes
    // before the French message.
    static void InstallPlatformFailureHandler();
    // The platform is up: the lines held back go out, the next ones at once.
    static void PlatformStarted();
};
