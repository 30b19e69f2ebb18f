/*
 * A mutex guards the task list, which drain takes over whole before running it.
 */
#include "engine/core/main_queue.h"

namespace tulip {

MainQueue& MainQueue::instance() {
    static MainQueue queue;
    return queue;
}

void MainQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

void MainQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Tasks run after the lock is released, so a task may itself post without deadlock.
        batch.swap(tasks_);
    }
    for (auto& task : batch) task();
}

size_t MainQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

}  // namespace tulip
