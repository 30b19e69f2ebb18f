// Store: the persistent key-value settings (booleans, integers, strings) in the writable folder
// ("settings.sqlite"), backed by SQLite. A reader gives its own default for a key never written
// (or written with another type). Every write is traced as "setting". A write is in the file when
// it returns, or, with batched writes (the game's frame loop), when commit() at the end of its
// frame returns: one transaction a frame; a read sees what was written either way. What is in
// the file outlives the process (kill -9 included). A file SQLite finds damaged is moved aside
// and a fresh one is used (one log line); a file that cannot be reached now (a disk error, a full
// disk) is left as it is and the store lives in memory for the run (one log line): settings never
// keep the game from starting. Main thread only.
// Depends on SQLite (in store.cpp only), trace.h, log.h. Does not cache values: SQLite is the truth.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/settings_database.h"

namespace tulip {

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

    // On: writes wait in one transaction until commit(). Off (the default): each commits on its own.
    void setBatchedWrites(bool on);
    // Commits the writes since the last commit (nothing to do without batched writes). A file that
    // does not take them is replaced by memory for the rest of the run, as for a failed write.
    void commit();

private:
    Store();
    ~Store();
    void useInMemory();
    void write(const std::string& key, const SettingValue& value);
    void keepInMemoryAfterFailure(const std::string& what, const std::string& error);

    std::string path_;
    std::string movedAside_;
    std::unique_ptr<SettingsDatabase> db_;
    bool inFile_ = false;
    bool batched_ = false;
    // The writes of the open transaction, in order, replayed into memory when it fails.
    std::vector<std::pair<std::string, SettingValue>> uncommitted_;
};

}  // namespace tulip
