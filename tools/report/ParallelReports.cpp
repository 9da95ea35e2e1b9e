#include "ParallelReports.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kItemsPerChunk = 32;
constexpr std::size_t kChunksAheadPerJob = 4;

struct Chunk {
    std::string out;
    std::string err;
    int status = 0;
    std::size_t number = 0;  // the chunk that filled this slot
    bool ready = false;
};

class OrderedRun {
public:
    OrderedRun(std::size_t count, unsigned jobs, const DescribeItem& describe)
        : m_count(count),
          m_chunks((count + kItemsPerChunk - 1) / kItemsPerChunk),
          m_slots(std::max<std::size_t>(2, jobs * kChunksAheadPerJob)),
          m_describe(describe) {}

    void Work() {
        for (;;) {
            std::size_t number;
            {
                std::unique_lock lock(m_mutex);
                if (m_nextChunk == m_chunks) return;
                number = m_nextChunk++;
                // Wait for the slot to be emitted before filling it again.
                m_slotFree.wait(lock, [&] { return number < m_emitted + m_slots.size(); });
            }
            Chunk chunk;
            chunk.number = number;
            const std::size_t end = std::min(m_count, (number + 1) * kItemsPerChunk);
            for (std::size_t i = number * kItemsPerChunk; i < end; ++i) {
                m_describe(i, chunk.out, chunk.err, chunk.status);
            }
            chunk.ready = true;
            {
                std::lock_guard lock(m_mutex);
                m_slots[number % m_slots.size()] = std::move(chunk);
            }
            m_chunkReady.notify_one();
        }
    }

    void EmitAll(const EmitItems& emit) {
        for (std::size_t number = 0; number < m_chunks; ++number) {
            Chunk chunk;
            {
                std::unique_lock lock(m_mutex);
                Chunk& slot = m_slots[number % m_slots.size()];
                m_chunkReady.wait(lock, [&] { return slot.ready && slot.number == number; });
                chunk = std::move(slot);
                slot = Chunk{};
                ++m_emitted;
            }
            m_slotFree.notify_all();
            emit(chunk.out, chunk.err, chunk.status);
        }
    }

private:
    std::size_t m_count;
    std::size_t m_chunks;
    std::vector<Chunk> m_slots;
    const DescribeItem& m_describe;
    std::mutex m_mutex;
    std::condition_variable m_chunkReady;
    std::condition_variable m_slotFree;
    std::size_t m_nextChunk = 0;
    std::size_t m_emitted = 0;
};

}  // namespace

void RunInOrder(std::size_t count, unsigned jobs, const DescribeItem& describe,
                const EmitItems& emit) {
    if (jobs <= 1 || count <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            std::string out;
            std::string err;
            int status = 0;
            describe(i, out, err, status);
            emit(out, err, status);
        }
        return;
    }
    OrderedRun run(count, jobs, describe);
    std::vector<std::thread> workers;
    const std::size_t threads =
        std::min<std::size_t>(jobs, (count + kItemsPerChunk - 1) / kItemsPerChunk);
    for (std::size_t i = 0; i < threads; ++i) workers.emplace_back([&run] { run.Work(); });
    run.EmitAll(emit);
    for (std::thread& worker : workers) worker.join();
}
