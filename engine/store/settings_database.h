// Settings database: one SQLite connection holding the table of typed settings, with prepared
// statements for reading and writing one key. Writes commit synchronously. Opening checks that
// the file is a readable settings store and says why not when it is not.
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
        Busy,      // another process holds the file: leave it alone
        Unusable,  // cannot be opened, not SQLite, corrupt or another schema: move it aside
    };
    struct OpenResult {
        std::unique_ptr<SettingsDatabase> database;
        OpenFailure failure = OpenFailure::Unusable;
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
