/*
 * Collects the PNG files of a folder by write time, hands them out in pages and keeps scaled
 * thumbnails. The constructor only gathers and sorts paths; page() and hasPage() call checkUpTo(),
 * which walks on through that list just far enough for the request. The two lists belong to one
 * album, while the thumbnail cache is shared by all instances.
 */
#include "game/scenes/AlbumPhotos.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "game/promo/PictureCheck.h"

namespace fs = std::filesystem;

namespace {

// Size and write time are those read when the thumbnail was made; both must still match for it to
// be reused.
struct CachedThumbnail {
    std::uintmax_t bytes;
    fs::file_time_type written;
    std::shared_ptr<tulip::Texture> texture;
};

std::map<std::string, CachedThumbnail>& thumbnailCache() {
    static std::map<std::string, CachedThumbnail> cache;
    return cache;
}

}  // namespace

std::string AlbumPhotos::galleryFolder() { return tulip::FileUtils::instance().writablePath() + "Gallery/"; }

AlbumPhotos::AlbumPhotos(std::string folder) {
    std::error_code error;
    std::vector<std::tuple<fs::file_time_type, std::string>> found;
    // The error_code forms do not throw, so a missing folder simply gives an empty album.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() != ".png" || !it->is_regular_file(error)) continue;
        found.emplace_back(it->last_write_time(error), it->path().string());
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a > b; });
    for (auto& [written, path] : found) files_.push_back(std::move(path));
}

void AlbumPhotos::checkUpTo(size_t count) {
    while (usable_.size() < count && checked_ < files_.size()) {
        // checked_ moves on before the test, so a rejected file is not tested again.
        const std::string& path = files_[checked_++];
        if (picture_check::isUsablePngFile(path, {1, 1})) usable_.push_back(path);
        else tulip::log("album: skipped %s: not a whole PNG", fs::path(path).filename().c_str());
    }
}

bool AlbumPhotos::hasPage(size_t index) {
    // One photo beyond the earlier pages is enough: page 2 exists once 13 are usable.
    checkUpTo(index * kPerPage + 1);
    return index == 0 || usable_.size() > index * kPerPage;
}

std::vector<std::string> AlbumPhotos::page(size_t index) {
    checkUpTo((index + 1) * kPerPage);
    // Both ends are clamped: with 8 usable photos, page 1 holds 6 and 7, and page 2 is empty.
    size_t first = std::min(usable_.size(), index * kPerPage);
    size_t last = std::min(usable_.size(), first + kPerPage);
    return {usable_.begin() + static_cast<long>(first), usable_.begin() + static_cast<long>(last)};
}

std::shared_ptr<tulip::Texture> AlbumPhotos::thumbnail(const std::string& path, tulip::Size box) {
    std::error_code error;
    std::uintmax_t bytes = fs::file_size(path, error);
    fs::file_time_type written = fs::last_write_time(path, error);
    auto& cache = thumbnailCache();
    // A file written again under the same name gets a new thumbnail.
    if (auto it = cache.find(path); it != cache.end() && it->second.bytes == bytes && it->second.written == written)
        return it->second.texture;
    auto texture = tulip::Texture::scaledToFit(path, box);
    // A failed load is not cached, so the next call tries again.
    if (texture) cache[path] = {bytes, written, texture};
    return texture;
}

void AlbumPhotos::remove(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
    if (error) tulip::log("album: could not delete %s: %s", path.c_str(), error.message().c_str());
    else tulip::log("album: deleted %s", fs::path(path).filename().c_str());
    thumbnailCache().erase(path);
    std::erase(usable_, path);
}
