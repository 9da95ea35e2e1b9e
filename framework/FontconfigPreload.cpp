#include "FontconfigPreload.h"

#include <fontconfig/fontconfig.h>

FontconfigPreload::FontconfigPreload() : m_thread([] { FcInit(); }) {}

FontconfigPreload::~FontconfigPreload() {
    Wait();
}

void FontconfigPreload::Wait() {
    if (m_thread.joinable()) m_thread.join();
}
