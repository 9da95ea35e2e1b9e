#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Describes item `index`: appends to its standard output and standard error
// texts and raises its status. Called from worker threads.
using DescribeItem =
    std::function<void(std::size_t index, std::string& out, std::string& err, int& status)>;
// Writes the texts of a run of items, in item order; called on the calling
// thread only. False stops the run (the output failed): no item is emitted
// after it, and no new item is described.
using EmitItems = std::function<bool(std::string& out, std::string& err, int status)>;
// How many reads so far had to wait for the disk (a count that only grows).
using ReadsThatWaited = std::function<std::uint64_t()>;

// How many threads describe items, the calling thread among them: `first` at
// the start, more (up to `most`) once reads are seen waiting for the disk, so
// that enough reads are in flight to keep the device busy while the cores
// parse what has arrived. With warm files no read waits and the run stays at
// `first`.
struct Workers {
    unsigned first = 1;
    unsigned most = 1;
};

// Describes `count` items and emits their texts exactly in item order, a few
// items at a time, while later items are still being described. Items run
// ahead of the output by a bounded amount, so memory stays small however many
// items there are. With one worker at most, no thread is made. Once `emit`
// says to stop, the items being described are finished and the run ends.
void RunInOrder(std::size_t count, Workers workers, const DescribeItem& describe,
                const EmitItems& emit, const ReadsThatWaited& readsThatWaited = {});
