// open-read-loop FILE...: the floor for the report speed benchmark. Opens
// each file, reads its first 4000 bytes and closes it, nothing more.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    static unsigned char buffer[4000];
    unsigned long long total = 0;
    for (int i = 1; i < argc; ++i) {
        const int fd = ::open(argv[i], O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::perror(argv[i]);
            return 1;
        }
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) total += static_cast<unsigned long long>(got) + buffer[0];
        ::close(fd);
    }
    std::printf("%llu\n", total);  // keeps the reads observable
    return 0;
}
