// PhotoAlbum: the child's photo album over the main menu. A page of six large thumbnails of the
// gallery's photos, newest first; a swipe turns the page, a tap shows the photo full screen and a
// tap there goes back. An empty gallery shows a friendly empty page. In its deleting mode (from
// the parents' corner) each photo carries a delete mark and a tap deletes it. Modal while it is
// up. Depends on AlbumPhotos and the engine's sprites.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "game/scenes/AlbumPhotos.h"

class PhotoAlbum : public tulip::Node {
public:
    enum class Mode { Looking, Deleting };
    // Opens the album of the gallery folder over the running scene.
    static std::shared_ptr<PhotoAlbum> open(Mode mode);

    PhotoAlbum(Mode mode, std::string folder);
    bool init() override;

    static constexpr int kZOrder = 950;
    static constexpr float kGlobalZ = 38;
    static constexpr float kSwipePoints = 80;

private:
    void showPage(size_t index);
    void showFull(const std::string& path);
    void onTouchEnded(tulip::Vec2 began, tulip::Vec2 ended);
    void onTap(tulip::Vec2 p);
    void close();

    Mode mode_;
    AlbumPhotos photos_;
    size_t page_ = 0;
    std::vector<std::string> shown_;
    std::shared_ptr<tulip::Node> pageNode_;
    std::shared_ptr<tulip::Node> full_;
    std::shared_ptr<tulip::Sprite> closeButton_;
    std::array<std::shared_ptr<tulip::Sprite>, AlbumPhotos::kPerPage> frames_{};
    bool closed_ = false;
};
