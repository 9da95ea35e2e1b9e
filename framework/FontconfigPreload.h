#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

// Loads fontconfig's configuration and font list on a thread of its own while
// the application connects to the display, instead of at the first text laid
// out: the files read and parsed then are a third of the work before the
// first paint, and the connection needs none of it. Once the application is
// made, the same thread fills Qt's font database while the first parts of
// the windows are made; the first text measured waits for it (Qt locks the
// database while it is filled).
class FontconfigPreload {
public:
    FontconfigPreload();
    ~FontconfigPreload();
    FontconfigPreload(const FontconfigPreload&) = delete;
    FontconfigPreload& operator=(const FontconfigPreload&) = delete;

    // With the application made, and before any text is measured: returns
    // once fontconfig is loaded (it is not loaded twice over), the thread
    // then filling Qt's font database.
    void FillFontDatabase();
    // Returns once the thread has ended; before the application goes.
    void Finish();

private:
    enum class Stage { Loading, Loaded, Fill, Stop };
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Stage m_stage = Stage::Loading;
    std::thread m_thread;
};
