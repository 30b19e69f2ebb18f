/*
 * Writes a file in two stages so that readers of the target path see either the old content or the
 * complete new one. The calls run open(), write() as often as needed, then commit(), which closes
 * and renames. A non-null file_ marks an open stage: write() and commit() fail without one, and
 * discard(), which the destructor also runs, then does nothing.
 */
#include "engine/net/staged_file.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

namespace tulip {

namespace {

// The process id separates running processes and the serial separates stages within one: the third
// stage for "a.bin" in process 42 gets "a.bin.42-3.part".
std::string temporaryNameFor(const std::string& target) {
    static std::atomic<unsigned long> serial{0};
    return target + "." + std::to_string(getpid()) + "-" + std::to_string(++serial) + ".part";
}

std::string reason(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

}  // namespace

StagedFile::StagedFile(std::string target) : target_(std::move(target)), temporary_(temporaryNameFor(target_)) {}

StagedFile::~StagedFile() { discard(); }

std::string StagedFile::open() {
    if (target_.empty()) return "no storage path";
    // "x": fail rather than write through a file or link that is already there.
    file_ = std::fopen(temporary_.c_str(), "wbx");
    if (file_ == nullptr) return reason("cannot create", temporary_);
    return {};
}

bool StagedFile::write(const char* data, size_t size) {
    return file_ != nullptr && std::fwrite(data, 1, size, file_) == size;
}

std::string StagedFile::commit() {
    if (file_ == nullptr) return "nothing to store for " + target_;
    // fclose flushes buffered data, so a full disk may show up only here; its result must be
    // checked before the rename.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed) {
        std::string error = reason("cannot write", temporary_);
        std::remove(temporary_.c_str());
        return error;
    }
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        std::string error = reason("cannot move the download onto", target_);
        std::remove(temporary_.c_str());
        return error;
    }
    temporary_.clear();
    return {};
}

void StagedFile::discard() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
        std::remove(temporary_.c_str());
    }
}

}  // namespace tulip
