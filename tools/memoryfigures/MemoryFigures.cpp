/*
 * Takes one snapshot of the process's memory from two sources, the kernel's status text and
 * malloc's own counters. A figure whose status line is not found keeps the -1 from the header.
 */
#include "MemoryFigures.h"

#include <malloc.h>

#include <cstdio>
#include <cstring>

MemoryFigures MemoryFigures::Now() {
    MemoryFigures figures;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            long value = 0;
            if (std::sscanf(line, "VmRSS: %ld", &value) == 1) figures.residentKiB = value;
            if (std::sscanf(line, "VmHWM: %ld", &value) == 1) figures.peakResidentKiB = value;
        }
        std::fclose(status);
    }
    const struct mallinfo2 info = ::mallinfo2();
    figures.heapKiB = long((info.uordblks + info.hblkhd) / 1024);
    return figures;
}
