#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Describes item `index`: appends to its standard output and standard error
// texts and raises its status. Called from worker threads.
using DescribeItem =
    std::function<void(std::size_t index, std::string& out, std::string& err, int& status)>;
// Writes the texts of a run of items, in item order; called on the calling
// thread only.
using EmitItems = std::function<void(std::string& out, std::string& err, int status)>;

// Describes `count` items with `jobs` threads and emits their texts exactly in
// item order, a few dozen items at a time, while later items are still being
// described. Items run ahead of the output by a bounded amount, so memory
// stays small however many items there are. With one job, no thread is made.
void RunInOrder(std::size_t count, unsigned jobs, const DescribeItem& describe,
                const EmitItems& emit);
