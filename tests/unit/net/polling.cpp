/*
 * Polls on the steady clock, so a change of the wall clock can't stretch or cut a wait. waitUntil
 * leaves the main queue alone, so a condition that only a queued callback sets won't come true in
 * it; drainUntil runs the queue on the calling thread between checks.
 */
#include "unit/net/polling.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/core/main_queue.h"

namespace tulip::test {

namespace {
constexpr auto kStep = std::chrono::milliseconds(5);
}

bool drainUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        MainQueue::instance().drain();
        if (done()) return true;
        std::this_thread::sleep_for(kStep);
    }
    // One last drain after the deadline, so work queued during the final sleep still counts; a
    // limit of 0 drains exactly once.
    MainQueue::instance().drain();
    return done();
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(kStep);
    return done();
}

void drainFor(std::chrono::milliseconds period) {
    // A condition that never holds makes drainUntil use up the whole period.
    drainUntil([] { return false; }, period);
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tulip-net-XXXXXX").string();
    // mkdtemp writes the real name over the six X in place, so pattern is a valid path only after
    // the call.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // With an error_code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> ScratchFolder::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A file that can't be opened gives an empty string, just as an empty file does.
std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace tulip::test
