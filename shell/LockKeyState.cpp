#include "LockKeyState.h"

#include <QGuiApplication>

#ifdef OBTURON3_HAVE_X11
// Xlib's macros (Bool, None, Status...) clash with Qt's names: after every Qt header.
#include <X11/XKBlib.h>
#endif

LockKeyState LockKeyState::FromIndicatorBits(unsigned bits) {
    LockKeyState state;
    state.capsLock = (bits & 0x1u) != 0;
    state.numLock = (bits & 0x2u) != 0;
    state.scrollLock = (bits & 0x4u) != 0;
    return state;
}

std::optional<LockKeyState> LockKeyState::Read() {
#ifdef OBTURON3_HAVE_X11
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    // Offscreen gives an interface without a display: Xkb would crash on it.
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) return std::nullopt;
    unsigned bits = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &bits) != Success) return std::nullopt;
    return FromIndicatorBits(bits);
#else
    return std::nullopt;  // built without Xlib: the indicators stay blank
#endif
}
