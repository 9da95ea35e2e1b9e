#include "LockKeyState.h"

#include <QGuiApplication>

// Xlib's macros (Bool, None, Status...) clash with Qt's names: after every Qt header.
#include <X11/XKBlib.h>

LockKeyState LockKeyState::FromIndicatorBits(unsigned bits) {
    LockKeyState state;
    state.capsLock = (bits & 0x1u) != 0;
    state.numLock = (bits & 0x2u) != 0;
    state.scrollLock = (bits & 0x4u) != 0;
    return state;
}

namespace {

// Offscreen gives an interface without a display: Xkb would crash on it.
Display* X11Display() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    return x11 != nullptr ? x11->display() : nullptr;
}

}  // namespace

std::optional<LockKeyState> LockKeyState::Read() {
    Display* display = X11Display();
    if (display == nullptr) return std::nullopt;
    unsigned bits = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &bits) != Success) return std::nullopt;
    return FromIndicatorBits(bits);
}

int LockKeyState::SelectIndicatorNotifications() {
    Display* display = X11Display();
    if (display == nullptr) return -1;
    int opcode = 0;
    int eventBase = 0;
    int errorBase = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor)) return -1;
    // Only the indicator notifications change: Qt's own Xkb selections stay.
    if (!XkbSelectEvents(display, XkbUseCoreKbd, XkbIndicatorStateNotifyMask,
                         XkbIndicatorStateNotifyMask)) {
        return -1;
    }
    XFlush(display);
    return eventBase;
}

// Every Xkb event shares one event code; the second byte tells which it is.
bool LockKeyState::IsIndicatorNotification(const unsigned char* event, int xkbEventCode) {
    return xkbEventCode >= 0 && (event[0] & 0x7f) == xkbEventCode &&
           event[1] == XkbIndicatorStateNotify;
}
