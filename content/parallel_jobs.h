// Independent pieces of start-up work (one sprite, one sound) spread over a few threads. A job
// writes only its own result and reads nothing another job writes, so the outcome is the same
// whatever order the threads take the jobs in.
#pragma once

#include <functional>
#include <vector>

namespace kh {

// Runs every job and returns once all are done. The calling thread takes jobs too. `threads` is
// the most threads working at once, the caller included; 0 means a few (half the cores, at most
// three), 1 runs the jobs in order on the calling thread.
void RunInParallel(const std::vector<std::function<void()>>& jobs, int threads = 0);

}  // namespace kh
