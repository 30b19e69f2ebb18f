/*
 * Settings live in whichever SQLite database db_ holds, a file or one in memory, and inFile_ tells
 * which. Readers fetch a typed value or fall back to the caller's default, while setters go
 * through write(), which opens a transaction on demand when batching is on. open() chooses between
 * using the file, leaving it alone and moving it aside. Failed writes and commits both end in
 * keepInMemoryAfterFailure(), which rebuilds the values from db_ plus uncommitted_.
 */
#include "engine/store/store.h"

#include <climits>
#include <filesystem>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/store/settings_database.h"

namespace tulip {

namespace {

namespace fs = std::filesystem;

// Renames the file (and its journal, if any) to "<path>.corrupt-<n>" with the first free n.
// Returns the new name, or empty with error set.
std::string moveAside(const std::string& path, std::string* error) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        // Both names must be free: a rename can replace an existing file, and a stray journal
        // would be paired with the wrong database. If ".corrupt-1" is taken, n moves on to 2;
        // after 999 the search gives up.
        if (fs::exists(aside, ec) || fs::exists(aside + "-journal", ec)) continue;
        fs::rename(path, aside, ec);
        if (ec) {
            *error = ec.message();
            return {};
        }
        // A journal left beside the fresh store would be played back into it.
        for (const char* companion : {"-journal", "-wal", "-shm"})
            if (fs::exists(path + companion, ec)) fs::rename(path + companion, aside + companion, ec);
        return aside;
    }
    *error = "too many stores already moved aside";
    return {};
}

// A missing key and a row that cannot be decoded both come back as nothing without a log line;
// only a failed read is logged.
std::optional<SettingValue> readValue(const SettingsDatabase* db, const std::string& key) {
    if (!db) return std::nullopt;
    std::string error;
    auto value = db->read(key, &error);
    if (!error.empty()) log("store: cannot read \"%s\" (%s)", key.c_str(), error.c_str());
    return value;
}

}  // namespace

Store& Store::instance() {
    static Store store;
    return store;
}

Store::Store() { useInMemory(); }

Store::~Store() = default;

// If even this database cannot be opened, db_ is null: readers then return their defaults and
// write() only logs.
void Store::useInMemory() {
    db_ = SettingsDatabase::openInMemory().database;
    inFile_ = false;
}

bool Store::open(const std::string& path) {
    // The pending batch belongs to the old file, so it is committed while db_ and path_ still
    // refer to that file; the old connection is then closed before the new one opens.
    commit();
    db_.reset();
    path_ = path;
    movedAside_.clear();
    auto first = SettingsDatabase::openFile(path);
    if (first.database) {
        db_ = std::move(first.database);
        inFile_ = true;
        return true;
    }
    useInMemory();
    if (first.failure == SettingsDatabase::OpenFailure::Busy) {
        log("store: %s is in use (%s); settings are kept in memory this run", path.c_str(), first.reason.c_str());
        return false;
    }
    if (first.failure == SettingsDatabase::OpenFailure::Unavailable) {
        log("store: %s cannot be used now (%s); it is left as it is and settings are kept in memory this run",
            path.c_str(), first.reason.c_str());
        return false;
    }
    // Only Damaged gets this far. The failed open has already closed its connection, so this store
    // has no handle on the file while it is renamed.
    std::string moveError;
    std::string aside = moveAside(path, &moveError);
    if (aside.empty()) {
        log("store: %s is unusable (%s) and cannot be moved aside (%s); settings are kept in memory", path.c_str(),
            first.reason.c_str(), moveError.c_str());
        return false;
    }
    movedAside_ = aside;
    auto fresh = SettingsDatabase::openFile(path);
    if (!fresh.database) {
        log("store: %s was unusable (%s) and is now %s, but a fresh store cannot be made (%s); settings are kept "
            "in memory",
            path.c_str(), first.reason.c_str(), aside.c_str(), fresh.reason.c_str());
        return false;
    }
    log("store: %s was unusable (%s); moved it to %s and started a fresh store", path.c_str(), first.reason.c_str(),
        aside.c_str());
    db_ = std::move(fresh.database);
    inFile_ = true;
    return true;
}

void Store::close() {
    commit();
    path_.clear();
    useInMemory();
}

bool Store::isOpen() const { return inFile_; }

bool Store::getBool(const std::string& key, bool defaultValue) const {
    auto value = readValue(db_.get(), key);
    return value && value->type == SettingType::Bool ? value->integer != 0 : defaultValue;
}

int Store::getInt(const std::string& key, int defaultValue) const {
    auto value = readValue(db_.get(), key);
    // Stored integers are 64-bit, so 3000000000, which is above INT_MAX, gives the default instead
    // of being narrowed to a wrong number.
    bool fits = value && value->integer >= INT_MIN && value->integer <= INT_MAX;
    return fits && value->type == SettingType::Int ? static_cast<int>(value->integer) : defaultValue;
}

std::string Store::getString(const std::string& key, const std::string& defaultValue) const {
    auto value = readValue(db_.get(), key);
    return value && value->type == SettingType::String ? value->text : defaultValue;
}

bool Store::has(const std::string& key) const { return readValue(db_.get(), key).has_value(); }

void Store::setBool(const std::string& key, bool value) {
    write(key, {SettingType::Bool, value ? 1 : 0, {}});
    trace::Event("setting").str("key", key).boolean("value", value).emit();
}

void Store::setInt(const std::string& key, int value) {
    write(key, {SettingType::Int, value, {}});
    trace::Event("setting").str("key", key).integer("value", value).emit();
}

void Store::setString(const std::string& key, const std::string& value) {
    write(key, {SettingType::String, 0, value});
    trace::Event("setting").str("key", key).str("value", value).emit();
}

void Store::setBatchedWrites(bool on) {
    // Without this, a transaction left open would also hold back the later unbatched writes.
    if (!on) commit();
    batched_ = on;
}

void Store::write(const std::string& key, const SettingValue& value) {
    std::string error;
    if (!db_) {
        log("store: cannot write \"%s\" (no store at all)", key.c_str());
        return;
    }
    bool batch = batched_ && inFile_;
    if (batch) uncommitted_.emplace_back(key, value);
    // The first batched write begins the transaction and later ones join it: three writes in a
    // frame make one begin and one commit. A failed begin skips the write.
    bool written = (!batch || db_->inTransaction() || db_->begin(&error)) && db_->write(key, value, &error);
    if (written) return;
    // A batched write was queued above; an unbatched one is queued only now, so the replay
    // includes the refused value once.
    if (!batch) uncommitted_.emplace_back(key, value);
    keepInMemoryAfterFailure("write \"" + key + "\"", error);
}

void Store::commit() {
    if (!db_ || !db_->inTransaction()) {
        uncommitted_.clear();
        return;
    }
    std::string error;
    if (db_->commit(&error)) uncommitted_.clear();
    else keepInMemoryAfterFailure("save the settings", error);
}

// The game reads back what it wrote (the touch lock above all), so a file that stops taking
// writes is replaced by a copy in memory for the rest of the run: what the file holds, then the
// writes it did not take.
void Store::keepInMemoryAfterFailure(const std::string& what, const std::string& error) {
    auto memory = SettingsDatabase::openInMemory().database;
    std::string ignored;
    // This reads through the failing connection, so it may also see writes of a transaction still
    // open. Replaying those changes nothing, because a write replaces the key's row, and the kept
    // order lets the last value win: 1 then 2 for one key ends as 2.
    bool copied = memory && db_->copyInto(*memory, &ignored);
    for (auto& [key, value] : uncommitted_)
        if (copied) copied = memory->write(key, value, &ignored);
    uncommitted_.clear();
    if (copied) {
        log("store: cannot %s to %s (%s); settings are kept in memory from now on", what.c_str(), path_.c_str(),
            error.c_str());
        db_ = std::move(memory);
        inFile_ = false;
        return;
    }
    log("store: cannot %s (%s)", what.c_str(), error.c_str());
}

}  // namespace tulip
