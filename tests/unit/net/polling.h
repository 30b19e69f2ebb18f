// Test helpers: drive the main queue in a bounded loop, and a fresh scratch folder per test.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tulip::test {

// Drains the main queue until done() holds or the limit passes; returns done().
bool drainUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));
// Waits without draining (to catch completions while they sit in the queue); returns done().
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));
// Drains the main queue for the whole period (to show that nothing arrives).
void drainFor(std::chrono::milliseconds period);

// Removed with its contents when destroyed.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Names of the entries, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path path_;
};

std::string readWholeFile(const std::string& path);

}  // namespace tulip::test
