/*
 * Runs one worker thread through two jobs, loading fontconfig and then filling Qt's font database,
 * with m_stage, guarded by m_mutex, as the handshake between it and the application.
 */
#include "FontconfigPreload.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>

// m_thread is declared last, so the mutex, condition and stage exist before Run uses them.
FontconfigPreload::FontconfigPreload() : m_thread([this] { Run(); }) {}

FontconfigPreload::~FontconfigPreload() {
    Finish();
}

void FontconfigPreload::Run() {
    FcInit();
    std::unique_lock lock(m_mutex);
    // A Stop set by Finish during FcInit must survive, or the wait below would never end.
    if (m_stage == Stage::Loading) m_stage = Stage::Loaded;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_stage == Stage::Fill || m_stage == Stage::Stop; });
    if (m_stage == Stage::Stop) return;
    lock.unlock();
    QFontDatabase::families();  // fills the database
}

void FontconfigPreload::FillFontDatabase() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_stage != Stage::Loading; });
    if (m_stage == Stage::Loaded) m_stage = Stage::Fill;
    lock.unlock();
    m_changed.notify_all();
}

void FontconfigPreload::Finish() {
    if (!m_thread.joinable()) return;
    {
        std::lock_guard lock(m_mutex);
        if (m_stage != Stage::Fill) m_stage = Stage::Stop;
    }
    m_changed.notify_all();
    m_thread.join();
}
