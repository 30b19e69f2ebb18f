// Settings database: one SQLite connection holding the table of typed settings, with prepared
// statements for reading and writing one key, in the write-ahead log mode. A write commits on its
// own unless a transaction is open (begin/commit). Opening checks the whole file (tables and
// indexes; a damaged index is rebuilt) and says why it cannot be used when it cannot.
// Depends on SQLite (in settings_database.cpp only). Knows nothing of tracing, logging or fallbacks.
#pragma once

#include <memory>
#include <optional>
#include <string>

typedef struct sqlite3 sqlite3;
typedef struct sqlite3_stmt sqlite3_stmt;

namespace tulip {

enum class SettingType { Bool, Int, String };

struct SettingValue {
    SettingType type = SettingType::Int;
    long long integer = 0;  // Bool and Int
    std::string text;       // String
};

class SettingsDatabase {
public:
    enum class OpenFailure {
        Busy,         // another process holds the file: leave it alone
        Unavailable,  // cannot be reached now (a disk error, a full disk, no folder): leave it alone
        Damaged,      // not SQLite, corrupt or another schema: move it aside
    };
    struct OpenResult {
        std::unique_ptr<SettingsDatabase> database;
        OpenFailure failure = OpenFailure::Damaged;
        std::string reason;
    };

    static OpenResult openFile(const std::string& path);
    static OpenResult openInMemory();
    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    // Nothing when the key was never written (or cannot be read: error says why).
    std::optional<SettingValue> read(const std::string& key, std::string* error) const;
    // False (with error) when the value did not reach the file.
    bool write(const std::string& key, const SettingValue& value, std::string* error);
    // One transaction for the writes until commit(); false (with error) when it cannot start.
    bool begin(std::string* error);
    // False (with error) when the writes since begin() did not reach the file.
    bool commit(std::string* error);
    bool inTransaction() const;
    // Writes every setting of this database into target.
    bool copyInto(SettingsDatabase& target, std::string* error) const;

private:
    explicit SettingsDatabase(sqlite3* db) : db_(db) {}
    static OpenResult openConnection(const std::string& name, int flags);
    std::string prepareStatements();

    sqlite3* db_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace tulip
