#include "ParallelReports.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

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
        AddWorkers(std::min<std::size_t>(workers.first, m_mostWorkers));
    }

    ~OrderedRun() {
        for (std::thread& worker : m_threads) worker.join();
    }

    void EmitAll(const EmitItems& emit) {
        for (std::size_t number = 0; number < m_chunks; ++number) {
            Chunk chunk;
            bool addWorkers = false;
            {
                std::unique_lock lock(m_mutex);
                Chunk& slot = m_slots[number % m_slots.size()];
                m_chunkReady.wait(
                    lock, [&] { return (slot.ready && slot.number == number) || m_readsWaited; });
                if (!(slot.ready && slot.number == number)) {
                    m_readsWaited = false;
                    addWorkers = true;
                } else {
                    chunk = std::move(slot);
                    slot = Chunk{};
                    ++m_emitted;
                }
            }
            if (addWorkers) {
                // Reads wait for the disk: as many in flight as allowed, at once;
                // then wait for the same chunk again.
                AddWorkers(m_mostWorkers - m_threads.size());
                --number;
                continue;
            }
            m_slotFree.notify_all();
            emit(chunk.out, chunk.err, chunk.status);
        }
    }

private:
    void AddWorkers(std::size_t more) {
        for (std::size_t i = 0; i < more; ++i) m_threads.emplace_back([this] { Work(); });
        if (m_threads.size() >= m_mostWorkers) m_growthEnded = true;
    }

    void Work() {
        std::uint64_t waitsSeen = m_readsThatWaited ? m_readsThatWaited() : 0;
        for (;;) {
            std::size_t number;
            {
                std::unique_lock lock(m_mutex);
                if (m_nextChunk == m_chunks) return;
                number = m_nextChunk++;
                // Wait for the slot to be emitted before filling it again.
                m_slotFree.wait(lock, [&] { return number < m_emitted + m_slots.size(); });
            }
            Chunk chunk = Describe(number, waitsSeen);
            {
                std::lock_guard lock(m_mutex);
                m_slots[number % m_slots.size()] = std::move(chunk);
            }
            m_chunkReady.notify_one();
        }
    }

    Chunk Describe(std::size_t number, std::uint64_t& waitsSeen) {
        Chunk chunk;
        chunk.number = number;
        const std::size_t end = std::min(m_count, (number + 1) * m_itemsPerChunk);
        for (std::size_t i = number * m_itemsPerChunk; i < end; ++i) {
            m_describe(i, chunk.out, chunk.err, chunk.status);
            if (SawNewWaits(waitsSeen)) AskForAllWorkers();
        }
        chunk.ready = true;
        return chunk;
    }

    // Wakes the emitting thread, which alone starts threads.
    void AskForAllWorkers() {
        {
            std::lock_guard lock(m_mutex);
            m_readsWaited = true;
        }
        m_chunkReady.notify_one();
    }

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
    std::size_t m_mostWorkers;
    const DescribeItem& m_describe;
    const ReadsThatWaited& m_readsThatWaited;
    std::vector<std::thread> m_threads;  // grown by the emitting thread only
    std::mutex m_mutex;
    std::condition_variable m_chunkReady;
    std::condition_variable m_slotFree;
    std::size_t m_nextChunk = 0;
    std::size_t m_emitted = 0;
    bool m_readsWaited = false;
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
            emit(out, err, status);
        }
        return;
    }
    workers.first = std::clamp(workers.first, 1u, workers.most);
    OrderedRun run(count, workers, describe, readsThatWaited);
    run.EmitAll(emit);
}
