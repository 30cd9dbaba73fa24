// The start-up job runner: every job runs exactly once, whatever the thread count.
#include "content/parallel_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace kh {
namespace {

TEST(RunInParallel, RunsEveryJobOnceAndReturnsWhenAllAreDone) {
  struct Case {
    int jobs, threads;
  };
  // Covers no jobs, fewer and more jobs than threads, and a thread count of 0, which must still
  // run everything.
  const Case cases[] = {{0, 0}, {1, 0}, {29, 1}, {29, 4}, {12, 0}, {3, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.jobs << " jobs on " << c.threads << " threads");
    std::vector<int> runs(size_t(c.jobs), 0);
    std::atomic<int> done{0};
    std::vector<std::function<void()>> jobs;
    for (int i = 0; i < c.jobs; ++i)
      jobs.push_back([&runs, &done, i] {
        // Each job writes only its own slot, so plain ints do; done is shared by the threads and
        // has to be atomic.
        ++runs[size_t(i)];
        ++done;
      });
    RunInParallel(jobs, c.threads);
    EXPECT_EQ(done.load(), c.jobs);
    for (int r : runs) EXPECT_EQ(r, 1);
  }
}

}  // namespace
}  // namespace kh
