/*
 * Remembers between runs which hash each output was made from, as lines of hash and output name.
 * Loading fills the map, lookups compare against it, and saving writes it back through a temporary
 * file that replaces the old one only after a good write.
 */
#include "tools/assetgen/cache.h"

#include <cstdio>
#include <fstream>

namespace assetgen {

// An earlier result passed as the seed continues the hash: "b" seeded with the hash of "a" gives
// the hash of "ab".
uint64_t hashBytes(const std::string& bytes, uint64_t seed) {
    uint64_t hash = seed;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string hexOf(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

void Cache::load() {
    std::ifstream in(file_);
    std::string hash, output;
    while (in >> hash && std::getline(in >> std::ws, output)) hashes_[output] = hash;
}

bool Cache::save() const {
    std::string temporary = file_ + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const auto& [output, hash] : hashes_) out << hash << ' ' << output << '\n';
        if (!out) return false;
    }
    return std::rename(temporary.c_str(), file_.c_str()) == 0;
}

bool Cache::matches(const std::string& output, const std::string& hash) const {
    auto it = hashes_.find(output);
    return it != hashes_.end() && it->second == hash;
}

}  // namespace assetgen
