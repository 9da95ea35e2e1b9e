#pragma once

// The memory of this process as the kernel counts it, in KiB.
struct MemoryFigures {
    long residentKiB = -1;      // VmRSS: resident now
    long peakResidentKiB = -1;  // VmHWM: highest resident so far
    long heapKiB = -1;          // bytes in use by malloc (arenas and mapped blocks)

    static MemoryFigures Now();
};
