// Main-thread queue: worker threads post closures here; the director drains it at the start of
// every frame, on the main thread. Thread-safe.
// Depends on nothing.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace tulip {

class MainQueue {
public:
    static MainQueue& instance();
    void post(std::function<void()> task);
    // Runs every task posted before the call; tasks posted meanwhile wait for the next drain.
    void drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace tulip
