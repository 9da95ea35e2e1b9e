// The report tool's ordered parallel run: output strictly in item order at
// any number of workers, and more workers only once reads wait for the disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "ParallelReports.h"

namespace {

std::string RunNumbers(std::size_t count, Workers workers) {
    std::string emitted;
    RunInOrder(
        count, workers,
        [](std::size_t index, std::string& out, std::string&, int& status) {
            out += std::to_string(index) + '\n';
            status = std::max(status, int(index % 3));
        },
        [&](std::string& out, std::string&, int) {
            emitted += out;
            return true;
        });
    return emitted;
}

std::string Expected(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += std::to_string(i) + '\n';
    return text;
}

TEST(ParallelReports, OutputKeepsItemOrderAtAnyNumberOfWorkers) {
    const Workers shapes[] = {{1, 1}, {2, 2}, {3, 3}, {2, 64}, {64, 64}, {256, 256}};
    for (std::size_t count : {0u, 1u, 2u, 7u, 1000u}) {
        for (const Workers& workers : shapes) {
            EXPECT_EQ(RunNumbers(count, workers), Expected(count))
                << count << " items, " << workers.first << " to " << workers.most << " workers";
        }
    }
}

// An emit that says to stop (the output failed) ends the run: nothing is
// emitted after it, and of the items after it only those already under way
// are described, however many there are.
TEST(ParallelReports, AStoppedEmitEndsTheRun) {
    const Workers shapes[] = {{1, 1}, {2, 2}, {4, 4}, {2, 16}};
    for (const Workers& workers : shapes) {
        constexpr std::size_t kCount = 100000;
        std::atomic<std::size_t> described{0};
        std::string emitted;
        RunInOrder(
            kCount, workers,
            [&](std::size_t index, std::string& out, std::string&, int&) {
                ++described;
                out += std::to_string(index) + '\n';
            },
            [&](std::string& out, std::string&, int) {
                emitted += out;
                return emitted.size() < 100;  // the write of the first items failed
            });
        EXPECT_EQ(emitted, Expected(std::size_t(std::count(emitted.begin(), emitted.end(), '\n'))))
            << workers.most;
        EXPECT_LT(emitted.size(), 100 + 32 * 8u) << "one chunk past the failure at most";
        // Items run ahead of the output by a few chunks per worker, no more.
        EXPECT_LT(described.load(), 32u * 4 * 16 + 200) << workers.most;
    }
}

// Items that block until `wanted` different threads describe at the same
// time; gives up after a while so that a run that never grows cannot hang.
class ConcurrentThreads {
public:
    explicit ConcurrentThreads(std::size_t wanted) : m_wanted(wanted) {}

    void Arrive() {
        std::unique_lock lock(m_mutex);
        m_threads.insert(std::this_thread::get_id());
        m_arrived.notify_all();
        m_arrived.wait_for(lock, std::chrono::seconds(10),
                           [&] { return m_threads.size() >= m_wanted; });
    }

    std::size_t Seen() {
        std::lock_guard lock(m_mutex);
        return m_threads.size();
    }

private:
    std::size_t m_wanted;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::set<std::thread::id> m_threads;
};

TEST(ParallelReports, ReadsWaitingForTheDiskBringEveryWorkerAtOnce) {
    std::atomic<std::uint64_t> waits{0};
    ConcurrentThreads threads(16);
    std::string emitted;
    RunInOrder(
        200, Workers{2, 16},
        [&](std::size_t index, std::string& out, std::string&, int&) {
            out += std::to_string(index) + '\n';
            if (index == 0) {
                ++waits;  // the first read came from the disk
                return;
            }
            threads.Arrive();
        },
        [&](std::string& out, std::string&, int) {
            emitted += out;
            return true;
        },
        [&] { return waits.load(); });
    EXPECT_EQ(threads.Seen(), 16u);
    EXPECT_EQ(emitted, Expected(200));
}

std::size_t ThreadsOfThisProcess() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return std::size_t(std::distance(begin(tasks), end(tasks)));
}

// A thread just joined may still be listed for a moment: waits until only
// `count` are.
void WaitForThreadsToBe(std::size_t count) {
    for (int i = 0; i < 1000 && ThreadsOfThisProcess() != count; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The calling thread describes items too: N workers are N threads in all, so
// that two workers on two cores never wait for a third to be scheduled.
TEST(ParallelReports, WorkersAreThreadsInAllTheCallingThreadIncluded) {
    const std::size_t alone = ThreadsOfThisProcess();
    for (const unsigned workers : {2u, 3u, 8u}) {
        WaitForThreadsToBe(alone);
        std::atomic<std::size_t> most{0};
        RunInOrder(
            4000, Workers{workers, workers},
            [&](std::size_t, std::string& out, std::string&, int&) {
                const std::size_t now = ThreadsOfThisProcess();
                for (std::size_t seen = most;
                     now > seen && !most.compare_exchange_weak(seen, now);) {
                }
                out += '.';
            },
            [](std::string&, std::string&, int) { return true; });
        EXPECT_LE(most.load(), alone + workers - 1) << workers << " workers";
    }
}

TEST(ParallelReports, FilesFromMemoryKeepTheFirstWorkers) {
    std::mutex mutex;
    std::set<std::thread::id> threads;
    RunInOrder(
        2000, Workers{2, 64},
        [&](std::size_t, std::string& out, std::string&, int&) {
            std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
            out += '.';
        },
        [](std::string&, std::string&, int) { return true; }, [] { return std::uint64_t(5); });
    EXPECT_LE(threads.size(), 2u);
}

}  // namespace
