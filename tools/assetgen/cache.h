// Cache: the hash of the line (or source file) each output was made from, kept in a file in the
// output folder, so that a rebuild remakes only what changed.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace assetgen {

uint64_t hashBytes(const std::string& bytes, uint64_t seed = 1469598103934665603ull);
std::string hexOf(uint64_t value);

class Cache {
public:
    explicit Cache(std::string file) : file_(std::move(file)) {}
    void load();
    bool save() const;
    bool matches(const std::string& output, const std::string& hash) const;
    void set(const std::string& output, const std::string& hash) { hashes_[output] = hash; }
    void forget(const std::string& output) { hashes_.erase(output); }

private:
    std::string file_;
    std::map<std::string, std::string> hashes_;
};

}  // namespace assetgen
