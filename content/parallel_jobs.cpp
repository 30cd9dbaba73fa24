#include "content/parallel_jobs.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace kh {

void RunInParallel(const std::vector<std::function<void()>>& jobs, int threads) {
  // By default a few threads, not one per core: start-up work runs while the main thread opens
  // the window and the GL driver starts threads of its own, and many threads faulting in fresh
  // memory at once slow the main thread down more than they gain.
  if (threads <= 0) threads = int(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 3u));
  threads = std::min(threads, int(jobs.size()));
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < jobs.size();) jobs[i]();
  };
  std::vector<std::thread> workers;
  for (int t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  for (std::thread& t : workers) t.join();
}

}  // namespace kh
