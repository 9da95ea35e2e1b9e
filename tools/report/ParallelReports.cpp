#include "ParallelReports.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kThreadSanitizer = true;
#else
constexpr bool kThreadSanitizer = false;
#endif
#else
constexpr bool kThreadSanitizer = false;
#endif

constexpr std::size_t kMostItemsPerChunk = 32;
constexpr std::size_t kChunksAheadPerWorker = 4;

struct Chunk {
    std::string out;
    std::string err;
    int status = 0;
    std::size_t number = 0;  // the chunk that filled this slot
    bool ready = false;
};

// Small chunks when there are few items, so that every worker gets some; up
// to kMostItemsPerChunk, which keeps the locking rare on long runs.
std::size_t ItemsPerChunk(std::size_t count, unsigned mostWorkers) {
    const std::size_t wanted = count / (std::size_t(mostWorkers) * kChunksAheadPerWorker);
    return std::clamp<std::size_t>(wanted, 1, kMostItemsPerChunk);
}

// The calling thread is one of the workers: between emitting chunks it
// describes chunks of its own, so that N workers are N threads in all and
// none of them waits for another to be scheduled. Any worker that sees reads
// waiting for the disk starts the rest of the threads.
class OrderedRun {
public:
    OrderedRun(std::size_t count, Workers workers, const DescribeItem& describe,
               const ReadsThatWaited& readsThatWaited)
        : m_count(count),
          m_itemsPerChunk(ItemsPerChunk(count, workers.most)),
          m_chunks((count + m_itemsPerChunk - 1) / m_itemsPerChunk),
          m_slots(std::max<std::size_t>(2, workers.most * kChunksAheadPerWorker)),
          m_mostWorkers(std::min<std::size_t>(workers.most, m_chunks)),
          m_describe(describe),
          m_readsThatWaited(readsThatWaited) {
        std::lock_guard lock(m_mutex);
        AddThreads(std::min<std::size_t>(workers.first, m_mostWorkers) - 1);
    }

    ~OrderedRun() {
        // Every chunk was emitted, or the run was stopped: no worker takes a
        // chunk or adds threads any more.
        for (std::thread& thread : m_threads) thread.join();
    }

    void EmitAll(const EmitItems& emit) {
        std::uint64_t waitsSeen = WaitsSoFar();
        for (std::size_t number = 0; number < m_chunks;) {
            Chunk chunk;
            std::size_t own = m_chunks;  // a chunk to describe meanwhile
            {
                std::unique_lock lock(m_mutex);
                Chunk& slot = m_slots[number % m_slots.size()];
                const auto ready = [&] { return slot.ready && slot.number == number; };
                if (ready()) {
                    chunk = std::move(slot);
                    slot = Chunk{};
                    ++m_emitted;
                } else if (!TakeChunk(own)) {
                    m_chunkReady.wait(lock, ready);
                    continue;
                }
            }
            if (own != m_chunks) {
                Fill(own, waitsSeen);
                continue;
            }
            m_slotFree.notify_all();
            if (!emit(chunk.out, chunk.err, chunk.status)) {
                Stop();
                return;
            }
            ++number;
        }
    }

private:
    // Called with m_mutex held.
    void AddThreads(std::size_t more) {
        for (std::size_t i = 0; i < more; ++i) m_threads.emplace_back([this] { Work(); });
        if (m_threads.size() + 1 >= m_mostWorkers) m_growthEnded = true;
    }

    // No chunk is taken any more; the workers end once their own is described.
    void Stop() {
        {
            std::lock_guard lock(m_mutex);
            m_nextChunk = m_chunks;
        }
        m_slotFree.notify_all();
    }

    // Called with m_mutex held: the next chunk to describe, when there is one
    // and its slot has been emitted.
    bool TakeChunk(std::size_t& number) {
        if (m_nextChunk == m_chunks || m_nextChunk >= m_emitted + m_slots.size()) return false;
        number = m_nextChunk++;
        return true;
    }

    void Work() {
        // A table of open files of the thread's own: its opens and closes then
        // share no lock with the other workers', and its reads take the
        // kernel's single-owner path. Not under ThreadSanitizer, which knows
        // one table a process: a number one thread closes and another opens
        // anew in its own table would read to it as one descriptor closed by
        // one thread and read by another. With the shared table its reports
        // are about real descriptors.
        if (!kThreadSanitizer) ::unshare(CLONE_FILES);
        std::uint64_t waitsSeen = WaitsSoFar();
        for (;;) {
            std::size_t number = m_chunks;
            {
                std::unique_lock lock(m_mutex);
                // Waits for a slot to be emitted before filling it again.
                m_slotFree.wait(lock, [&] { return m_nextChunk == m_chunks || TakeChunk(number); });
                if (number == m_chunks) return;
            }
            Fill(number, waitsSeen);
        }
    }

    void Fill(std::size_t number, std::uint64_t& waitsSeen) {
        Chunk chunk;
        chunk.number = number;
        const std::size_t end = std::min(m_count, (number + 1) * m_itemsPerChunk);
        for (std::size_t i = number * m_itemsPerChunk; i < end; ++i) {
            m_describe(i, chunk.out, chunk.err, chunk.status);
            if (SawNewWaits(waitsSeen)) StartEveryWorker();
        }
        chunk.ready = true;
        {
            std::lock_guard lock(m_mutex);
            m_slots[number % m_slots.size()] = std::move(chunk);
        }
        m_chunkReady.notify_one();
    }

    // Reads wait for the disk: as many in flight as allowed, at once.
    void StartEveryWorker() {
        std::lock_guard lock(m_mutex);
        if (!m_growthEnded) AddThreads(m_mostWorkers - 1 - m_threads.size());
    }

    std::uint64_t WaitsSoFar() const { return m_readsThatWaited ? m_readsThatWaited() : 0; }

    // True when reads waited for the disk since the last look and the run may
    // still grow.
    bool SawNewWaits(std::uint64_t& waitsSeen) const {
        if (!m_readsThatWaited || m_growthEnded) return false;
        const std::uint64_t waits = m_readsThatWaited();
        const bool sawNew = waits != waitsSeen;
        waitsSeen = waits;
        return sawNew;
    }

    std::size_t m_count;
    std::size_t m_itemsPerChunk;
    std::size_t m_chunks;
    std::vector<Chunk> m_slots;
    std::size_t m_mostWorkers;  // the calling thread included
    const DescribeItem& m_describe;
    const ReadsThatWaited& m_readsThatWaited;
    std::vector<std::thread> m_threads;  // grown under m_mutex
    std::mutex m_mutex;
    std::condition_variable m_chunkReady;
    std::condition_variable m_slotFree;
    std::size_t m_nextChunk = 0;
    std::size_t m_emitted = 0;
    std::atomic<bool> m_growthEnded = false;  // every worker there may be is running
};

}  // namespace

void RunInOrder(std::size_t count, Workers workers, const DescribeItem& describe,
                const EmitItems& emit, const ReadsThatWaited& readsThatWaited) {
    if (workers.most <= 1 || count <= 1) {
        std::string out;
        std::string err;
        for (std::size_t i = 0; i < count; ++i) {
            out.clear();
            err.clear();
            int status = 0;
            describe(i, out, err, status);
            if (!emit(out, err, status)) return;
        }
        return;
    }
    workers.first = std::clamp(workers.first, 1u, workers.most);
    OrderedRun run(count, workers, describe, readsThatWaited);
    run.EmitAll(emit);
}
