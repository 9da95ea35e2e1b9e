#pragma once

#include <thread>

// Loads fontconfig's configuration and font list on a thread of its own while
// the application connects to the display, instead of at the first text laid
// out: the files read and parsed then are a third of the work before the
// first paint, and the connection needs none of it. Wait() before any text is
// measured, so that fontconfig is not loaded twice over.
class FontconfigPreload {
public:
    FontconfigPreload();
    ~FontconfigPreload();
    FontconfigPreload(const FontconfigPreload&) = delete;
    FontconfigPreload& operator=(const FontconfigPreload&) = delete;

    // Returns once the configuration is loaded; at once on later calls.
    void Wait();

private:
    std::thread m_thread;
};
