// Staged file: written under a temporary name next to its target and renamed onto the target
// only when committed, so the target never holds a partial file. Anything not committed (an
// error, or destruction) closes and removes the temporary file. Any single thread.
// Depends on the C library only. Does not create folders.
#pragma once

#include <cstdio>
#include <string>

namespace tulip {

class StagedFile {
public:
    explicit StagedFile(std::string target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Creates the temporary file (never over an existing one). Empty on success, else the reason.
    std::string open();
    bool write(const char* data, size_t size);
    // Closes the temporary file and renames it onto the target. Empty on success, else the reason
    // (the temporary file is then gone).
    std::string commit();
    void discard();

    const std::string& target() const { return target_; }
    const std::string& temporaryPath() const { return temporary_; }

private:
    std::string target_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
};

}  // namespace tulip
