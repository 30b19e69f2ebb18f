// The album's photos: newest first, pages of six, a file that is not a whole PNG left out, and
// thumbnails made once per file (again only when the file is written anew).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "game/scenes/AlbumPhotos.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own, so pages and counts depend only on the files that
// test writes.
class AlbumPhotosTest : public ::testing::Test {
protected:
    void SetUp() override {
        tulip::setLogToStderr(false);
        char pattern[] = "/tmp/tulip-album-XXXXXX";
        folder_ = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A photo whose age orders it: a higher number is newer.
    std::string addPhoto(int number, int width = 96) {
        // The pixels do not matter, only that the file is a whole PNG. The width can be varied so
        // that a rewritten photo differs from the one before it.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, 64, 32, SDL_PIXELFORMAT_RGBA32);
        std::string path = (folder_ / ("photo-" + std::to_string(number) + ".png")).string();
        IMG_SavePNG(surface, path.c_str());
        SDL_FreeSurface(surface);
        age(path, number);
        return path;
    }
    void age(const std::string& path, int number) {
        // Files written in quick succession could share a time, so each gets one by hand, an hour
        // apart: number 8 is 992 hours old and number 3 is 997. Numbers should stay below 1000 to
        // lie in the past.
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1000 - number));
    }
    std::string name(const std::string& path) const { return fs::path(path).filename().string(); }

    fs::path folder_;
};

TEST_F(AlbumPhotosTest, NewestFirstInPagesOfSixWithoutBrokenFiles) {
    for (int i = 0; i < 9; ++i) addPhoto(i);
    std::string broken = (folder_ / "photo-50.png").string();
    // Starts with the eight signature bytes of a PNG, so a check of the signature alone would let
    // it in. At number 50 it is also the newest file and would head the first page if it were not
    // left out.
    std::ofstream(broken) << "\x89PNG\r\n\x1a\n not really";
    age(broken, 50);
    std::ofstream(folder_ / "notes.txt") << "not a photo";

    AlbumPhotos photos(folder_.string());
    std::vector<std::string> first = photos.page(0);
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(name(first[0]), "photo-8.png");
    // Nine photos fill one page with 8 down to 3 and leave 2, 1 and 0 for the second. Asking for a
    // page past the end gives an empty list.
    EXPECT_EQ(name(first[5]), "photo-3.png");
    EXPECT_TRUE(photos.hasPage(1));
    ASSERT_EQ(photos.page(1).size(), 3u);
    EXPECT_EQ(name(photos.page(1)[2]), "photo-0.png");
    EXPECT_FALSE(photos.hasPage(2));
    EXPECT_TRUE(photos.page(2).empty());
}

TEST_F(AlbumPhotosTest, AnEmptyOrMissingFolderHasOneEmptyPage) {
    AlbumPhotos empty(folder_.string());
    // The first page exists even without photos, so an album always has a page to show.
    EXPECT_TRUE(empty.hasPage(0));
    EXPECT_TRUE(empty.page(0).empty());
    EXPECT_FALSE(empty.hasPage(1));
    AlbumPhotos missing((folder_ / "none").string());
    EXPECT_TRUE(missing.page(0).empty());
}

TEST_F(AlbumPhotosTest, ThumbnailsAreMadeOnceUntilTheFileChanges) {
    std::string path = addPhoto(1, 960);
    auto thumbnail = AlbumPhotos::thumbnail(path, {256, 170});
    ASSERT_TRUE(thumbnail);
    EXPECT_LE(thumbnail->width(), 256);
    EXPECT_LE(thumbnail->height(), 170);
    // Equal pointers show that the second call returned the thumbnail already made and did not
    // build another.
    EXPECT_EQ(AlbumPhotos::thumbnail(path, {256, 170}), thumbnail);
    // Writes to the same path again with another width and a fresh time, so a cache that looked
    // only at the path would wrongly hand back the old thumbnail.
    addPhoto(1, 480);
    EXPECT_NE(AlbumPhotos::thumbnail(path, {256, 170}), thumbnail);
}

TEST_F(AlbumPhotosTest, RemovingDeletesTheFileAndTakesItOffItsPage) {
    std::string older = addPhoto(1);
    std::string newer = addPhoto(2);
    AlbumPhotos photos(folder_.string());
    ASSERT_EQ(photos.page(0).size(), 2u);
    photos.remove(newer);
    EXPECT_FALSE(fs::exists(newer));
    // The same object is asked again after its list was read once, so a removal has to reach what
    // it already knows and not only the disk.
    EXPECT_EQ(photos.page(0), std::vector<std::string>{older});
}

}  // namespace
