#include "engine/store/settings_database.h"

#include <sqlite3.h>

#include <cstring>
#include <vector>

namespace tulip {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* kSelect = "SELECT type, value FROM settings WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM settings";

const char* typeName(SettingType type) {
    switch (type) {
        case SettingType::Bool: return "bool";
        case SettingType::Int: return "int";
        case SettingType::String: return "string";
    }
    return "";
}

// A row (type, value) at the given columns; nothing when its type is unknown or its value is
// not stored as that type says (a file edited by hand).
std::optional<SettingValue> decodeRow(sqlite3_stmt* statement, int typeColumn, int valueColumn) {
    const char* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, typeColumn));
    if (!type) return std::nullopt;
    int storage = sqlite3_column_type(statement, valueColumn);
    SettingValue value;
    if (std::strcmp(type, "string") == 0 && storage == SQLITE_TEXT) {
        value.type = SettingType::String;
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, valueColumn));
        value.text.assign(text, static_cast<size_t>(sqlite3_column_bytes(statement, valueColumn)));
        return value;
    }
    if (storage != SQLITE_INTEGER) return std::nullopt;
    if (std::strcmp(type, "bool") == 0) value.type = SettingType::Bool;
    else if (std::strcmp(type, "int") == 0) value.type = SettingType::Int;
    else return std::nullopt;
    value.integer = sqlite3_column_int64(statement, valueColumn);
    return value;
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // The result of preparing, then of the last step.
    int code() const { return code_; }
    bool step() {
        if (!statement_) return false;
        code_ = sqlite3_step(statement_);
        return code_ == SQLITE_ROW;
    }
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
    int code_;
};

bool isBusy(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool failed(int code) { return code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE; }

// Only a file SQLite finds damaged is worth moving aside; any other failure (a disk error, a full
// disk) says nothing about the file.
SettingsDatabase::OpenFailure failureFor(int code) {
    int primary = code & 0xff;
    if (isBusy(code)) return SettingsDatabase::OpenFailure::Busy;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return SettingsDatabase::OpenFailure::Damaged;
    return SettingsDatabase::OpenFailure::Unavailable;
}

// Empty when the whole file (tables and indexes) checks out; else the first problem found.
std::string integrityProblem(sqlite3* db, int* code) {
    Statement check(db, "PRAGMA integrity_check(1)");
    if (!check.step()) {
        *code = check.code();
        return sqlite3_errmsg(db);
    }
    const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict && std::strcmp(verdict, "ok") == 0) return {};
    *code = SQLITE_CORRUPT;
    return std::string("damaged: ") + (verdict ? verdict : "?");
}

// Empty when the connection holds a sound file in the write-ahead log mode with a settings table
// (created in an empty database); else why not.
std::string prepareFile(sqlite3* db, int* code) {
    std::string problem = integrityProblem(db, code);
    // An index that disagrees with its table loses writes; it is rebuilt from the table.
    if (!problem.empty() && *code == SQLITE_CORRUPT &&
        sqlite3_exec(db, "REINDEX", nullptr, nullptr, nullptr) == SQLITE_OK)
        problem = integrityProblem(db, code);
    if (!problem.empty()) return problem;

    std::vector<std::string> columns;
    Statement info(db, "SELECT name FROM pragma_table_info('settings')");
    while (info.step()) columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0)));
    if (failed(info.code())) {
        *code = info.code();
        return sqlite3_errmsg(db);
    }
    bool hasTable = columns == std::vector<std::string>{"key", "type", "value"};
    if (!hasTable) {
        *code = SQLITE_CORRUPT;
        if (!columns.empty()) return "its settings table has other columns";
        Statement tables(db, "SELECT count(*) FROM sqlite_master");
        if (!tables.step()) {
            *code = tables.code();
            return sqlite3_errmsg(db);
        }
        if (sqlite3_column_int(tables.get(), 0) != 0) return "it holds other tables than the settings";
    }
    // Before the first write, so a fresh file is made in that mode: a commit is in the log, and so
    // outlives the process, when it returns; the disk is synced only when the log is copied into
    // the file. Switching modes is not synced: a file cut short then is a fresh one, moved aside.
    *code = sqlite3_exec(db, "PRAGMA synchronous = OFF; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL",
                         nullptr, nullptr, nullptr);
    if (*code == SQLITE_OK && !hasTable) *code = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    return *code == SQLITE_OK ? std::string() : sqlite3_errmsg(db);
}

}  // namespace

SettingsDatabase::OpenResult SettingsDatabase::openFile(const std::string& path) {
    // A name SQLite would read as special (":memory:", a "file:" address) stays a plain file.
    bool special = !path.empty() && path[0] != '/' && (path[0] == ':' || path.rfind("file:", 0) == 0);
    return openConnection(special ? "./" + path : path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

SettingsDatabase::OpenResult SettingsDatabase::openInMemory() {
    return openConnection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY);
}

SettingsDatabase::OpenResult SettingsDatabase::openConnection(const std::string& name, int flags) {
    OpenResult result;
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK) {
        result.failure = failureFor(code);
        result.reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close(db);
        return result;
    }
    std::unique_ptr<SettingsDatabase> database(new SettingsDatabase(db));
    sqlite3_busy_timeout(db, 1000);
    if (sqlite3_db_readonly(db, "main") == 1) {
        result.failure = OpenFailure::Unavailable;
        result.reason = "the file is read-only";
        return result;
    }
    code = SQLITE_OK;
    result.reason = prepareFile(db, &code);
    if (result.reason.empty()) result.reason = database->prepareStatements();
    if (!result.reason.empty()) {
        result.failure = failureFor(code);
        return result;
    }
    result.database = std::move(database);
    return result;
}

std::string SettingsDatabase::prepareStatements() {
    if (sqlite3_prepare_v2(db_, kSelect, -1, &select_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(db_);
    return {};
}

SettingsDatabase::~SettingsDatabase() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

std::optional<SettingValue> SettingsDatabase::read(const std::string& key, std::string* error) const {
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<SettingValue> value;
    int code = sqlite3_step(select_);
    if (code == SQLITE_ROW) value = decodeRow(select_, 0, 1);
    else if (code != SQLITE_DONE && error) *error = sqlite3_errmsg(db_);
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return value;
}

bool SettingsDatabase::write(const std::string& key, const SettingValue& value, std::string* error) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_, 2, typeName(value.type), -1, SQLITE_STATIC);
    if (value.type == SettingType::String)
        sqlite3_bind_text(upsert_, 3, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
    else
        sqlite3_bind_int64(upsert_, 3, value.integer);
    int code = sqlite3_step(upsert_);
    if (code != SQLITE_DONE && error) *error = sqlite3_errmsg(db_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return code == SQLITE_DONE;
}

bool SettingsDatabase::begin(std::string* error) {
    if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (error) *error = sqlite3_errmsg(db_);
    return false;
}

bool SettingsDatabase::commit(std::string* error) {
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (error) *error = sqlite3_errmsg(db_);
    // A commit that failed may leave the transaction open: give it up, so the file keeps its last good state.
    if (inTransaction()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool SettingsDatabase::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

bool SettingsDatabase::copyInto(SettingsDatabase& target, std::string* error) const {
    Statement all(db_, kSelectAll);
    while (all.step()) {
        auto value = decodeRow(all.get(), 1, 2);
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 0));
        if (!value || !key) continue;
        std::string name(key, static_cast<size_t>(sqlite3_column_bytes(all.get(), 0)));
        if (!target.write(name, *value, error)) return false;
    }
    if (failed(all.code())) {
        if (error) *error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

}  // namespace tulip
