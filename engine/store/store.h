// Store: the persistent key-value settings (booleans, integers, strings) in the writable folder,
// backed by SQLite. A reader gives its own default for a key never written (or written with
// another type). Every write is durable before it returns and is traced as "setting". A store
// file that cannot be opened or is corrupt is moved aside and a fresh one is used (one log line):
// settings never keep the game from starting. Main thread only.
// Depends on SQLite (in store.cpp only), trace.h, log.h.
#pragma once

#include <string>

namespace tulip {

class Store {
public:
    static Store& instance();
    // Opens (or creates) the store file; on failure keeps an in-memory store.
    bool open(const std::string& path);
    void close();
    bool isOpen() const;
    const std::string& path() const { return path_; }

    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    bool has(const std::string& key) const;

private:
    Store() = default;
    ~Store();
    std::string path_;
    void* db_ = nullptr;
};

}  // namespace tulip
