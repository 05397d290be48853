#pragma once

#include <cstdint>
#include <functional>

// Work shared out between the cores: a few threads that wait for parts of
// one job at a time. Nested calls run on the calling thread alone.
namespace Parallel {

// How many parts a job is worth splitting into: the cores there are.
unsigned Workers();

// Runs body(0) .. body(parts - 1), each part on its own thread, and returns
// once all are done. An exception thrown by a part is thrown again here.
void Run(unsigned parts, const std::function<void(unsigned part)>& body);

// Shares `count` items (dice, rolls) out into `parts` runs, as even as can
// be, and runs body(part, first, n) for each as Run does: part p takes the n
// items from the first-th on. Where a part's dice start is the caller's to
// find (the generator jumps ahead to it), so the dice are those of going
// straight through.
void Share(uint64_t count, unsigned parts, const std::function<void(unsigned part, uint64_t first, uint64_t n)>& body);

// Whether the calling thread runs a part of a job now.
bool Inside();

}  // namespace Parallel
