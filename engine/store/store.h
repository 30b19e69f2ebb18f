// Store: the persistent key-value settings (booleans, integers, strings) in the writable folder
// ("settings.sqlite"), backed by SQLite. A reader gives its own default for a key never written
// (or written with another type). Every write is durable before it returns and is traced as
// "setting". A store file that cannot be opened or is corrupt is moved aside and a fresh one is
// used (one log line); if even that fails the store lives in memory: settings never keep the
// game from starting. Main thread only.
// Depends on SQLite (in store.cpp only), trace.h, log.h. Does not cache values: SQLite is the truth.
#pragma once

#include <memory>
#include <string>

namespace tulip {

class SettingsDatabase;
struct SettingValue;

class Store {
public:
    static Store& instance();
    // Opens (or creates) the store file. Returns false when it ends up in memory.
    bool open(const std::string& path);
    // Back to an empty in-memory store.
    void close();
    // True while the values live in a file.
    bool isOpen() const;
    const std::string& path() const { return path_; }
    // Where the last unreadable store file was moved; empty when none was.
    const std::string& movedAsidePath() const { return movedAside_; }

    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    bool has(const std::string& key) const;

private:
    Store();
    ~Store();
    void useInMemory();
    void write(const std::string& key, const SettingValue& value);
    void keepInMemoryAfterFailedWrite(const std::string& key, const SettingValue& value, const std::string& error);

    std::string path_;
    std::string movedAside_;
    std::unique_ptr<SettingsDatabase> db_;
    bool inFile_ = false;
};

}  // namespace tulip
