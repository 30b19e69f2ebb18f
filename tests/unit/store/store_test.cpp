/*
 * Checks the settings store: typed values by key, kept in an SQLite file and readable in memory
 * when there is no usable file. The store is a single shared instance, so the fixture gives each
 * test a fresh folder and closes the store afterwards. Tests look at the result from several
 * sides: through the store, after closing and reopening it, through a second SQLite connection,
 * and in the trace, where writes and log messages appear as JSON lines. Damaged files, full disks
 * and killed writers are made on purpose to show what is kept, moved aside or rebuilt.
 */
#include "engine/store/store.h"

#include <gtest/gtest.h>
#include <jansson.h>
#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace tulip {
namespace {

namespace fs = std::filesystem;

// Parses one JSON event a line, in file order. The caller owns the references and must release
// them. A line that does not parse fails the test but does not stop the reading, and a file that
// cannot be opened gives an empty list.
std::vector<json_t*> readTrace(const fs::path& file) {
    std::vector<json_t*> events;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        json_t* event = json_loads(line.c_str(), 0, nullptr);
        EXPECT_NE(event, nullptr) << line;
        if (event) events.push_back(event);
    }
    return events;
}

std::string eventKind(json_t* event) { return json_string_value(json_object_get(event, "ev")); }

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        // An array rather than a pointer to a literal, because mkdtemp writes the final name over
        // the X characters.
        char pattern[] = "/tmp/tulip-store-XXXXXX";
        dir_ = mkdtemp(pattern);
        file_ = dir_ / "settings.sqlite";
    }
    void TearDown() override {
        trace::close();
        // Closed before the folder is removed, so that no connection is left open on a deleted
        // file and the next test does not begin with this one's values.
        store().close();
        for (json_t* event : events_) json_decref(event);
        fs::remove_all(dir_);
        setLogToStderr(true);
    }
    Store& store() { return Store::instance(); }
    // Called at the point from which events matter: what the store did before this is not in the
    // trace and not in the counts.
    void startTrace() { ASSERT_TRUE(trace::open((dir_ / "trace.jsonl").string())); }
    // Closes the trace and returns its events of one kind.
    std::vector<json_t*> tracedEvents(const std::string& kind) {
        // Reading ends the trace, so a test calls this after its last traced action. The returned
        // events are borrowed from events_, which holds the references until TearDown.
        trace::close();
        events_ = readTrace(dir_ / "trace.jsonl");
        std::vector<json_t*> matching;
        for (json_t* event : events_)
            if (eventKind(event) == kind) matching.push_back(event);
        return matching;
    }
    // The store's file made by hand: its table with these rows (an SQL VALUES list). The
    // connection is left open for the caller; null when the file could not be made.
    sqlite3* seedSettingsFile(const std::string& rows) {
        sqlite3* db = nullptr;
        std::string sql = "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                          "INSERT INTO settings VALUES " + rows;
        bool made = sqlite3_open(file_.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        // The message is read before the close below, which frees the connection it belongs to.
        EXPECT_TRUE(made) << sqlite3_errmsg(db);
        if (!made) {
            // sqlite3_open can hand out a connection even when it fails, so it has to be closed on
            // this path too.
            sqlite3_close(db);
            return nullptr;
        }
        return db;
    }
    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the bytes are there for the next reader.
    void writeFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    std::string readFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
    fs::path file_;
    std::vector<json_t*> events_;
};

TEST_F(StoreTest, NeverWrittenKeysReadAsTheReadersDefault) {
    ASSERT_TRUE(store().open(file_.string()));
    EXPECT_TRUE(store().getBool("touchState", true));
    EXPECT_FALSE(store().getBool("soundState"));
    EXPECT_EQ(store().getInt("useCase", 2), 2);
    EXPECT_EQ(store().getInt("adData"), 0);
    EXPECT_EQ(store().getString("rulesMetaResponce", "NULL"), "NULL");
    EXPECT_EQ(store().getString("exitImagePath"), "");
    // Reading with a default does not store it: the key was read as true above and is still
    // absent.
    EXPECT_FALSE(store().has("touchState"));
}

// Each value written with one type, then read with every type: only its own type sees it.
TEST_F(StoreTest, AKeyReadWithAnotherTypeYieldsTheDefault) {
    ASSERT_TRUE(store().open(file_.string()));
    store().setBool("b", true);
    store().setInt("i", 7);
    store().setString("s", "hello");
    struct Case {
        const char* key;
        bool asBool;
        int asInt;
        std::string asString;
    };
    // Where the type differs, the expected value is the default passed below. The int 7 read as a
    // bool gives false, not true, so nothing is converted.
    const Case cases[] = {
        {"b", true, -1, "default"},
        {"i", false, 7, "default"},
        {"s", false, -1, "hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store().has(c.key));
        EXPECT_EQ(store().getBool(c.key, false), c.asBool);
        EXPECT_EQ(store().getInt(c.key, -1), c.asInt);
        EXPECT_EQ(store().getString(c.key, "default"), c.asString);
    }
}

TEST_F(StoreTest, RewritingAKeyWithAnotherTypeReplacesIt) {
    ASSERT_TRUE(store().open(file_.string()));
    store().setInt("load", 5);
    store().setString("load", "five");
    // A key has one value with one type: after the string is written the int 5 is gone, and an int
    // read falls back to -1.
    EXPECT_EQ(store().getInt("load", -1), -1);
    EXPECT_EQ(store().getString("load"), "five");
}

TEST_F(StoreTest, ValuesSurviveCloseAndReopen) {
    ASSERT_TRUE(store().open(file_.string()));
    store().setBool("soundState", true);
    store().setBool("scaleY", false);
    store().setInt("totalCoins", 20);
    store().setInt("negative", -123456);
    store().setString("adImagePath", "/data/promo/ad.png");
    store().close();
    EXPECT_FALSE(store().isOpen());
    // Closing also drops the values from memory, so what is read after the reopening must have
    // come from the file.
    EXPECT_FALSE(store().has("soundState"));

    ASSERT_TRUE(store().open(file_.string()));
    EXPECT_TRUE(store().getBool("soundState"));
    // The default is the opposite of the stored value, so a lost row would show.
    EXPECT_FALSE(store().getBool("scaleY", true));
    EXPECT_EQ(store().getInt("totalCoins"), 20);
    EXPECT_EQ(store().getInt("negative"), -123456);
    EXPECT_EQ(store().getString("adImagePath"), "/data/promo/ad.png");
}

// A write is committed when it returns: a second connection sees it while the store is open.
TEST_F(StoreTest, AWriteIsInTheFileWhenItReturns) {
    ASSERT_TRUE(store().open(file_.string()));
    store().setInt("show", 3);
    sqlite3* other = nullptr;
    // A separate read-only connection sees what is committed, not what the store merely holds in
    // memory.
    ASSERT_EQ(sqlite3_open_v2(file_.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM settings WHERE key = 'show'", -1, &select, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(select, 0), 3);
    sqlite3_finalize(select);
    sqlite3_close(other);
}

// Keys and values are data, never SQL: quotes, statements, NUL bytes and UTF-8 come back as written.
TEST_F(StoreTest, KeysAndValuesAreStoredVerbatim) {
    ASSERT_TRUE(store().open(file_.string()));
    // The length 10 is given because a plain literal would end at the NUL: 3 letters, the NUL and
    // 6 more. The last e of the UTF-8 text is a literal of its own, as it would otherwise be read
    // as a further hex digit of the escape. The empty string is tested as a key too.
    const std::string awkward[] = {
        "x'); DROP TABLE settings; --",
        "\"quoted\" and 'single'",
        std::string("nul\0inside", 10),
        "princesse \xC3\xA9toil\xC3\xA9" "e",
        "",
    };
    for (const std::string& text : awkward) store().setString(text, text + "|value");
    store().close();
    ASSERT_TRUE(store().open(file_.string()));
    for (const std::string& text : awkward) EXPECT_EQ(store().getString(text), text + "|value");
}

TEST_F(StoreTest, ReadsAndWritesWorkInMemoryWhenNotOpened) {
    // Makes sure that no file is attached, whatever ran before. Writes then live in memory and are
    // read back from there.
    store().close();
    store().setInt("currentLevel", 4);
    EXPECT_EQ(store().getInt("currentLevel"), 4);
    EXPECT_FALSE(store().isOpen());
}

class UnusableStoreTest : public StoreTest {
protected:
    // Opens the store on the damaged file and checks what a fresh one must give.
    void expectMovedAsideAndFresh(const std::string& originalBytes) {
        // Started before the opening, so that the message about the moved file is caught.
        startTrace();
        EXPECT_TRUE(store().open(file_.string()));
        EXPECT_TRUE(store().isOpen());
        ASSERT_FALSE(store().movedAsidePath().empty());
        // The moved file must hold the old bytes unchanged, so nothing may be written to it before
        // it is moved.
        EXPECT_EQ(readFile(store().movedAsidePath()), originalBytes);
        EXPECT_TRUE(store().getBool("touchState", true));
        EXPECT_EQ(store().getString("rulesMetaResponce", "NULL"), "NULL");

        store().setInt("useCase", 3);
        store().close();
        ASSERT_TRUE(store().open(file_.string()));
        // The path describes the latest opening: the new file is sound, so the second open moves
        // nothing and the path is empty again.
        EXPECT_TRUE(store().movedAsidePath().empty());
        EXPECT_EQ(store().getInt("useCase"), 3);

        auto logs = tracedEvents("log");
        // One message for both openings together, as the second has nothing to report.
        ASSERT_EQ(logs.size(), 1u);
        std::string text = json_string_value(json_object_get(logs[0], "text"));
        EXPECT_NE(text.find("settings.sqlite"), std::string::npos) << text;
    }
};

TEST_F(UnusableStoreTest, GarbageBytesAreMovedAside) {
    std::string garbage(4096, '\0');
    // A fixed pattern, so that each run sees the same bytes: 11, 48, 85 and so on, cut to 8 bits.
    // It does not begin with the header text of an SQLite file.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 37 + 11);
    writeFile(file_, garbage);
    expectMovedAsideAndFresh(garbage);
}

TEST_F(UnusableStoreTest, ASqliteFileOfAnotherShapeIsMovedAside) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    // A valid database without the settings table is treated like a damaged one: moved whole, not
    // extended with the missing table.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores (player TEXT, points INTEGER)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    expectMovedAsideAndFresh(readFile(file_));
}

TEST_F(UnusableStoreTest, ASecondDamagedFileDoesNotOverwriteTheFirstMovedOne) {
    writeFile(file_, "first garbage, long enough to be read as a header of a database file....");
    ASSERT_TRUE(store().open(file_.string()));
    std::string firstAside = store().movedAsidePath();
    store().close();
    writeFile(file_, "second garbage, long enough to be read as a header of a database file...");
    ASSERT_TRUE(store().open(file_.string()));
    // Both files had the same name, so the second needs another name aside, or it would replace
    // the first.
    EXPECT_NE(store().movedAsidePath(), firstAside);
    EXPECT_EQ(readFile(firstAside).substr(0, 5), "first");
    EXPECT_EQ(readFile(store().movedAsidePath()).substr(0, 6), "second");
}

TEST_F(StoreTest, AStoreThatCannotBeMadeAnywhereStaysInMemory) {
    startTrace();
    // SQLite creates a missing file but not a missing folder, so neither the file nor a
    // replacement can be made here.
    EXPECT_FALSE(store().open((dir_ / "no-such-folder" / "settings.sqlite").string()));
    EXPECT_FALSE(store().isOpen());
    EXPECT_TRUE(store().getBool("touchState", true));
    store().setBool("touchState", false);
    EXPECT_FALSE(store().getBool("touchState", true));
    // The failed opening is reported once. The write that follows in memory adds no message.
    EXPECT_EQ(tracedEvents("log").size(), 1u);
}

// The disk stops taking writes under a running game (here: a file-size limit, as on a full
// disk): the store goes on in memory with what it had, and says so once.
TEST_F(StoreTest, AFileThatStopsTakingWritesIsReplacedByMemory) {
    ASSERT_TRUE(store().open(file_.string()));
    store().setString("rulesMetaResponce", "NULL");
    startTrace();
    store().setInt("adData", 1);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error, which the store can handle.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved;
    // Below the log of the writes so far (each a page), above the few lines of the trace.
    full.rlim_cur = 4096;
    // Just the soft limit is lowered, so the process may raise it again without special rights.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    store().setBool("touchState", false);
    // Lifted before the checks, because the limit holds for the whole process, the trace file
    // included.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(store().isOpen());
    EXPECT_FALSE(store().getBool("touchState", true));
    // A value written before the failure is still there, so the change to memory keeps the earlier
    // contents as well as the write that failed.
    EXPECT_EQ(store().getString("rulesMetaResponce"), "NULL");
    store().setInt("adData", 50);
    EXPECT_EQ(store().getInt("adData"), 50);
    EXPECT_EQ(tracedEvents("log").size(), 1u);
}

TEST_F(StoreTest, EveryWriteIsTracedWithItsTypedValue) {
    ASSERT_TRUE(store().open(file_.string()));
    startTrace();
    store().setBool("touchState", false);
    store().setInt("adData", 96);
    store().setString("rulesMetaResponce", "{\"a\":1}");
    auto settings = tracedEvents("setting");
    ASSERT_EQ(settings.size(), 3u);

    EXPECT_STREQ(json_string_value(json_object_get(settings[0], "key")), "touchState");
    // The value keeps its type in JSON: a bool is false rather than 0, and an int is a number
    // rather than text.
    EXPECT_TRUE(json_is_false(json_object_get(settings[0], "value")));
    EXPECT_STREQ(json_string_value(json_object_get(settings[1], "key")), "adData");
    EXPECT_TRUE(json_is_integer(json_object_get(settings[1], "value")));
    EXPECT_EQ(json_integer_value(json_object_get(settings[1], "value")), 96);
    EXPECT_STREQ(json_string_value(json_object_get(settings[2], "key")), "rulesMetaResponce");
    EXPECT_STREQ(json_string_value(json_object_get(settings[2], "value")), "{\"a\":1}");

    // The fields follow "t", "f", "ev" in this order.
    const char* expectedKeys[] = {"t", "f", "ev", "key", "value"};
    size_t i = 0;
    const char* key;
    json_t* value;
    // Jansson walks an object in the order its keys were inserted, which for a parsed line is the
    // order in the text.
    json_object_foreach(settings[0], key, value) {
        ASSERT_LT(i, std::size(expectedKeys));
        EXPECT_STREQ(key, expectedKeys[i++]);
    }
    // Catches missing fields, which the loop alone would let pass.
    EXPECT_EQ(i, std::size(expectedKeys));
}

// With batched writes a frame's writes are one transaction: read back at once, in the file (for
// another connection) only after the commit.
TEST_F(StoreTest, BatchedWritesReachTheFileAtTheCommit) {
    ASSERT_TRUE(store().open(file_.string()));
    store().setBatchedWrites(true);
    store().setInt("show", 3);
    store().setString("adImagePath", "/data/ad.png");
    EXPECT_EQ(store().getInt("show"), 3);
    EXPECT_EQ(store().getString("adImagePath"), "/data/ad.png");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file_.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Each call prepares a new statement and finalizes it, so it sees the file as it is then and
    // leaves no read lock to hold up the commit.
    auto rowsSeenByOther = [other] {
        sqlite3_stmt* count = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(other, "SELECT count(*) FROM settings", -1, &count, nullptr), SQLITE_OK);
        int rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
        sqlite3_finalize(count);
        return rows;
    };
    // 0 rather than -1: the table was already made at the opening, and just the rows are still
    // pending.
    EXPECT_EQ(rowsSeenByOther(), 0);
    store().commit();
    EXPECT_EQ(rowsSeenByOther(), 2);
    sqlite3_close(other);
    // The store is shared by the tests, so the mode is put back for those that expect each write
    // to be committed at once.
    store().setBatchedWrites(false);
}

// A writer killed at random moments, 200 times: the store always opens as it was, and holds
// every frame it committed before the kill.
TEST_F(StoreTest, AKilledWriterLosesNothingItCommitted) {
    constexpr int kSlots = 16;
    for (int run = 0; run < 200; ++run) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        // The store is closed in the parent at each fork, since an SQLite connection must not be
        // carried into a child process.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            if (!store().open(file_.string())) _exit(2);
            store().setBatchedWrites(true);
            // Goes on from the last frame in the file, so the 200 runs build on one another and
            // each starts from what the kill before it left.
            for (int frame = store().getInt("frame", 0) + 1;; ++frame) {
                store().setInt("frame", frame);
                // The slots form a ring: frame 18 goes to slot2 and replaces frame 2. Both writes
                // share one commit, so a frame that was stored in part would show as a slot that
                // does not match.
                store().setInt("slot" + std::to_string(frame % kSlots), frame);
                store().commit();
                // Reported only after the commit has returned, so a number in the pipe means that
                // its frame must be in the file.
                if (write(pipeEnds[1], &frame, sizeof frame) != sizeof frame) _exit(3);
            }
        }
        // The parent's copy of the writing end must go, or the read loop below would wait for ever
        // instead of reaching the end of the pipe.
        close(pipeEnds[1]);
        // Between 2 and about 22 milliseconds, so that kills fall at different points of opening,
        // writing and committing.
        usleep(static_cast<useconds_t>(2000 + lrand48() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, and with it its locks on the file, before the store is
        // opened here.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        int committed = 0;
        // Empties the pipe and keeps the last number. It stays 0 when the child was killed before
        // it reported a frame.
        for (int frame; read(pipeEnds[0], &frame, sizeof frame) == sizeof frame;) committed = frame;
        close(pipeEnds[0]);

        ASSERT_TRUE(store().open(file_.string())) << "run " << run;
        ASSERT_TRUE(store().movedAsidePath().empty()) << "run " << run;
        int frame = store().getInt("frame", 0);
        // The file may be ahead of the pipe, as the kill can fall between the commit and the
        // report, but it must not be behind.
        ASSERT_GE(frame, committed) << "run " << run;
        // Checks the frames still in the ring: at frame 20 these are 5 to 20, each in its slot.
        // Early on the range starts at 1, and at frame 0 nothing is checked.
        for (int earlier = std::max(1, frame - kSlots + 1); earlier <= frame; ++earlier)
            ASSERT_EQ(store().getInt("slot" + std::to_string(earlier % kSlots), -1), earlier) << "run " << run;
        store().close();
    }
}

// A disk that is full when the store opens (here: a file-size limit below what setting up the
// log needs) says nothing about the file: it stays as it is, and the run goes on in memory.
TEST_F(StoreTest, AFullDiskAtOpenLeavesTheFileAsItIs) {
    // Closed before the bytes are read, so the comparison later is with a finished file.
    sqlite3_close(seedSettingsFile("('currentLevel', 'int', 6)"));
    std::string before = readFile(file_);
    startTrace();
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved;
    full.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    bool opened = store().open(file_.string());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(opened);
    EXPECT_FALSE(store().isOpen());
    EXPECT_TRUE(store().movedAsidePath().empty());
    // Compared byte by byte: a failed opening must not leave even a partial change in the file.
    EXPECT_EQ(readFile(file_), before);
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
    store().setInt("currentLevel", 7);
    EXPECT_EQ(store().getInt("currentLevel"), 7);
    auto logs = tracedEvents("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(std::string(json_string_value(json_object_get(logs[0], "text"))).find("left as it is"),
              std::string::npos);

    // With the limit lifted the file opens as before. The 7 lived in memory alone, so the stored 6
    // comes back.
    store().close();
    ASSERT_TRUE(store().open(file_.string()));
    EXPECT_EQ(store().getInt("currentLevel"), 6);
}

// An index entry that no longer matches its row (one byte changed in the index page only) hides
// the stored value from a look-up by key; the open check finds it and the index is rebuilt.
TEST_F(StoreTest, ADamagedIndexIsRebuiltAtOpen) {
    sqlite3* db = seedSettingsFile("('keyA', 'int', 1), ('keyM', 'int', 2), ('keyZ', 'int', 3)");
    ASSERT_NE(db, nullptr);
    sqlite3_stmt* root = nullptr;
    // The text PRIMARY KEY makes SQLite keep an index of its own, the one index in this file. Its
    // root page holds all three entries, since they fit in one page.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &root, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(root), SQLITE_ROW);
    int indexPage = sqlite3_column_int(root, 0);
    sqlite3_finalize(root);
    sqlite3_close(db);
    std::string bytes = readFile(file_);
    constexpr size_t kPageSize = 4096;
    // SQLite counts pages from 1, so page 3 would start at byte 8192. The search stays inside this
    // page because the table's page contains keyM too, and that copy must stay intact.
    std::string page = bytes.substr((indexPage - 1) * kPageSize, kPageSize);
    size_t at = page.find("keyM");
    ASSERT_NE(at, std::string::npos);
    // Still in order between its neighbours, so only a comparison with the table shows it.
    bytes[(indexPage - 1) * kPageSize + at + 3] = 'N';
    writeFile(file_, bytes);

    ASSERT_TRUE(store().open(file_.string()));
    EXPECT_TRUE(store().movedAsidePath().empty());
    EXPECT_EQ(store().getInt("keyA", -1), 1);
    // With the damaged entry keyN the look-up would miss the row and give -1. The value 2 shows
    // that the index was built anew from the table.
    EXPECT_EQ(store().getInt("keyM", -1), 2);
    EXPECT_EQ(store().getInt("keyZ", -1), 3);
    store().setInt("keyM", 20);
    store().close();
    ASSERT_TRUE(store().open(file_.string()));
    // The write through the rebuilt index must have replaced the existing row, so the new value is
    // found after another opening.
    EXPECT_EQ(store().getInt("keyM", -1), 20);
}

}  // namespace
}  // namespace tulip
