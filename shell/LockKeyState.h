#pragma once

#include <optional>

// The state of the keyboard's lock keys, as the status bar's indicators show
// it. Qt has no API for it: under X11 it comes from the Xkb indicator state;
// elsewhere (offscreen, Wayland) it is unknown.
struct LockKeyState {
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;

    bool operator==(const LockKeyState&) const = default;

    // The Xkb indicator bits: bit 0 Caps Lock, bit 1 Num Lock, bit 2 Scroll Lock.
    static LockKeyState FromIndicatorBits(unsigned bits);

    // The current state, or nothing when the platform cannot tell.
    static std::optional<LockKeyState> Read();

    // Asks the X server for a notification whenever the keyboard's indicator
    // state changes, whoever changes it. Returns the code of the Xkb events,
    // or -1 where there is no X display or no Xkb.
    static int SelectIndicatorNotifications();
    // Whether an X event (its first bytes), with the Xkb event code above,
    // is such a notification.
    static bool IsIndicatorNotification(const unsigned char* event, int xkbEventCode);
};
