// A launch to the main menu on a fresh data folder syncs the disk twice: the settings of a frame
// are one transaction and a commit does not sync, so only the write-ahead log's creation syncs
// (its header, and the folder, so that the new file's name survives a power loss). Closing the
// store at the end of the run adds the checkpoint's two (the log, then the database file it is
// copied into). The syncs are counted by a file-system layer put under SQLite as its default.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "desktop/headless.h"
#include "desktop/runner.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include "engine/store/store.h"
#include "game/app/AppDelegate.h"

namespace tulip::desktop {
namespace {

// The default VFS with every file's xSync counted.
class SyncCounter {
public:
    SyncCounter() {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "tulip-sync-counter";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &SyncCounter::open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~SyncCounter() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }
    int syncs() const { return syncs_; }

private:
    struct File {
        sqlite3_file base;  // methods_ below
        sqlite3_file* real;
        SyncCounter* owner;
    };

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<SyncCounter*>(vfs->pAppData);
        auto* wrapped = reinterpret_cast<File*>(file);
        wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
        wrapped->owner = self;
        int code = self->base_->xOpen(self->base_, name, wrapped->real, flags, outFlags);
        if (code != SQLITE_OK || !wrapped->real->pMethods) {
            file->pMethods = nullptr;
            return code;
        }
        self->methods_ = *wrapped->real->pMethods;
        // Up to the shared-memory methods the write-ahead log needs.
        self->methods_.iVersion = std::min(self->methods_.iVersion, 2);
        fillForwarders(self->methods_);
        file->pMethods = &self->methods_;
        return code;
    }

    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static void fillForwarders(sqlite3_io_methods& m) {
        m.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
        m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); };
        m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return real(f)->pMethods->xWrite(real(f), b, n, o);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); };
        m.xSync = [](sqlite3_file* f, int flags) {
            ++reinterpret_cast<File*>(f)->owner->syncs_;
            return real(f)->pMethods->xSync(real(f), flags);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); };
        m.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
        m.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); };
        m.xFileControl = [](sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); };
        m.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
        m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** p) {
            return real(f)->pMethods->xShmMap(real(f), page, size, extend, p);
        };
        m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int drop) { return real(f)->pMethods->xShmUnmap(real(f), drop); };
    }

    sqlite3_vfs* base_;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    int syncs_ = 0;
};

TEST(LaunchSyncs, ALaunchToTheMainMenuSyncsTwiceAndTheEndOfTheRunTwiceMore) {
    setLogToStderr(false);
    char pattern[] = "/tmp/tulip-launch-syncs-XXXXXX";
    std::filesystem::path dir = mkdtemp(pattern);
    SyncCounter counter;
    Options options;
    options.headless = true;
    options.dataDir = dir.string();
    options.assetsDir = (std::filesystem::path(TULIP_BINARY_DIR) / "assets").string();
    std::string error;
    ASSERT_TRUE(prepareRun(options, error)) << error;
    auto app = createApplication();
    ASSERT_TRUE(launchGame(*app, options));
    HeadlessLoop loop(std::nullopt);
    Director& director = Director::instance();
    // The splash hands over to the main menu after its 5 s; 12 s of frames are plenty.
    for (int frame = 0; frame < 360; ++frame) {
        ASSERT_TRUE(loop.runFrame());
        Scene* running = director.runningScene();
        if (running && running->screenClass() == "MainMenu" && !director.isInTransition()) break;
    }
    ASSERT_EQ(director.runningScene()->screenClass(), "MainMenu");
    EXPECT_TRUE(Store::instance().isOpen());
    EXPECT_LE(counter.syncs(), 2);
    finishRun();
    EXPECT_LE(counter.syncs(), 4);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tulip::desktop
