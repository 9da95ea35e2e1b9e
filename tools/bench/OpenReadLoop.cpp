// open-read-loop [-j N] FILE...: the floor for the report speed benchmark.
// Opens each file, reads its first 4000 bytes and closes it, nothing more;
// with -j N, N threads share the files, so that N reads are in flight.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_next{0};
std::atomic<unsigned long long> g_total{0};
std::atomic<bool> g_failed{false};

void ReadFiles(char** files, int count) {
    unsigned char buffer[4000];
    unsigned long long total = 0;
    for (int i = g_next++; i < count; i = g_next++) {
        const int fd = ::open(files[i], O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::perror(files[i]);
            g_failed = true;
            return;
        }
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) total += static_cast<unsigned long long>(got) + buffer[0];
        ::close(fd);
    }
    g_total += total;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    int threads = 1;
    if (argc > 2 && std::strcmp(argv[1], "-j") == 0) {
        threads = std::max(1, std::atoi(argv[2]));
        first = 3;
    }
    char** files = argv + first;
    const int count = argc - first;
    if (threads == 1) {
        ReadFiles(files, count);
    } else {
        std::vector<std::thread> workers;
        for (int i = 0; i < threads; ++i) workers.emplace_back(ReadFiles, files, count);
        for (std::thread& worker : workers) worker.join();
    }
    std::printf("%llu\n", g_total.load());  // keeps the reads observable
    return g_failed ? 1 : 0;
}
