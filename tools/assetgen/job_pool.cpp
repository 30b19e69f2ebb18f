/*
 * Hands out job numbers from one atomic counter, so each number below the count runs once, in no
 * fixed order, and returns only when the threads have finished.
 */
#include "tools/assetgen/job_pool.h"

#include <atomic>
#include <thread>
#include <vector>

namespace assetgen {

void runJobs(size_t count, int workers, const std::function<void(size_t job, int worker)>& run) {
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
    for (int worker = 0; worker < workers; ++worker) {
        threads.emplace_back([&, worker] {
            for (size_t job = next++; job < count; job = next++) run(job, worker);
        });
    }
    for (auto& thread : threads) thread.join();
}

}  // namespace assetgen
