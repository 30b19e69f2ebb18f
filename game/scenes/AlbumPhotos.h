// AlbumPhotos: the photos of the gallery folder for the photo album, newest first, in pages.
// A file is checked to be a whole PNG only when its page is first wanted, so a big album opens
// at once; one that is not is skipped and logged, never shown. Thumbnails are made once per file
// and kept for the session (also after the album closes). Depends on the engine's textures and
// the PNG check; knows nothing of nodes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/texture.h"

class AlbumPhotos {
public:
    explicit AlbumPhotos(std::string folder);

    // The usable photos of a page (0 first), fewer on the last page, none past it.
    std::vector<std::string> page(size_t index);
    bool hasPage(size_t index);
    // The thumbnail of a photo, fitting the box.
    static std::shared_ptr<tulip::Texture> thumbnail(const std::string& path, tulip::Size box);
    // The file goes from the folder, the album and the thumbnail cache.
    void remove(const std::string& path);

    // The gallery folder under the game's writable folder, where the host saves photos.
    static std::string galleryFolder();

    static constexpr size_t kPerPage = 6;

private:
    // Checks files in order until `count` usable photos are known or the files run out.
    void checkUpTo(size_t count);

    std::vector<std::string> files_;  // newest first, not yet checked from checked_ on
    size_t checked_ = 0;
    std::vector<std::string> usable_;
};
