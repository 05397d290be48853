#pragma once

#include <functional>

// Work shared out between the cores: a few threads that wait for parts of
// one job at a time. Nested calls run on the calling thread alone.
namespace Parallel {

// How many parts a job is worth splitting into: the cores there are.
unsigned Workers();

// Runs body(0) .. body(parts - 1), each part on its own thread, and returns
// once all are done. An exception thrown by a part is thrown again here.
void Run(unsigned parts, const std::function<void(unsigned part)>& body);

// Whether the calling thread runs a part of a job now.
bool Inside();

}  // namespace Parallel
