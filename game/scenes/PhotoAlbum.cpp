/*
 * Shows the gallery in pages and sorts finished touches into swipes and taps. A tap closes the
 * full view if one is up; otherwise it is tried on the close button and then on the frames, where
 * the mode decides between showing and deleting. showPage rebuilds the page from photos_ each time
 * and keeps shown_ and frames_ parallel, so the index of a hit frame finds its path. A set full_
 * is itself the sign that the full view is up.
 */
#include "game/scenes/PhotoAlbum.h"

#include <algorithm>
#include <cmath>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/common/ModalPanel.h"

using tulip::Vec2;

namespace {

constexpr Vec2 kCentre{480, 320};
constexpr Vec2 kCloseButton{905, 590};
constexpr Vec2 kFirstFrame{175, 415};
constexpr Vec2 kFrameSpacing{305, 235};
constexpr tulip::Size kThumbnailBox{256, 170};
constexpr tulip::Size kFullBox{920, 600};
constexpr Vec2 kDeleteMark{120, 90};  // from a frame's centre

// boundingBox is in the parent's coordinates, so the world point is converted there first. A
// hidden node or one without a parent cannot be hit.
bool hits(const tulip::Node* node, Vec2 world) {
    if (!node || !node->isVisible() || !node->parent()) return false;
    return node->boundingBox().containsPoint(node->parent()->convertToNodeSpace(world));
}

}  // namespace

std::shared_ptr<PhotoAlbum> PhotoAlbum::open(Mode mode) {
    tulip::Scene* scene = tulip::Director::instance().runningScene();
    if (!scene) return nullptr;
    auto album = tulip::Node::create<PhotoAlbum>(mode, AlbumPhotos::galleryFolder());
    if (album) scene->addChild(album, kZOrder);
    return album;
}

PhotoAlbum::PhotoAlbum(Mode mode, std::string folder) : mode_(mode), photos_(std::move(folder)) {
    setScreenName("PhotoAlbum");
    setName("photoAlbum");
}

bool PhotoAlbum::init() {
    auto background = tulip::Sprite::create("album/page.png");
    background->setPosition(kCentre);
    background->setGlobalZOrder(kGlobalZ);
    addChild(background, 0);
    closeButton_ = tulip::Sprite::create("grownups/close.png");
    closeButton_->setName("albumClose");
    closeButton_->setPosition(kCloseButton);
    closeButton_->setGlobalZOrder(kGlobalZ);
    // The local orders 0, 1, 3 and 4 put the page over the background, the close button over the
    // page and the full view over them all.
    addChild(closeButton_, 3);
    showPage(0);

    takeEveryTouch(this, [this](tulip::Vec2 began, tulip::Vec2 ended) { onTouchEnded(began, ended); });
    return true;
}

void PhotoAlbum::showPage(size_t index) {
    // Frames, photos and delete marks hang under one node, so removing it clears the whole old
    // page.
    if (pageNode_) pageNode_->removeFromParent();
    pageNode_ = tulip::Node::create();
    pageNode_->setName("albumPage");
    addChild(pageNode_, 1);
    page_ = index;
    shown_ = photos_.page(index);
    // Empties the slots of a fuller earlier page, so none past the end of shown_ keeps an old
    // sprite.
    frames_ = {};
    auto add = [this](const std::string& picture, Vec2 at, const std::string& name) {
        auto sprite = tulip::Sprite::create(picture);
        sprite->setName(name);
        sprite->setPosition(at);
        sprite->setGlobalZOrder(kGlobalZ);
        pageNode_->addChild(sprite);
        return sprite;
    };
    if (shown_.empty()) {
        add("album/empty.png", kCentre, "albumEmpty");
        return;
    }
    for (size_t i = 0; i < shown_.size(); ++i) {
        // Three to a row from the top left: i = 4 is column 1, row 1, so x = 175 + 305 = 480 and y
        // = 415 - 235 = 180.
        Vec2 at{kFirstFrame.x + static_cast<float>(i % 3) * kFrameSpacing.x,
                kFirstFrame.y - static_cast<float>(i / 3) * kFrameSpacing.y};
        frames_[i] = add("album/frame.png", at, "albumFrame" + std::to_string(i));
        auto photo = tulip::Sprite::createWithTexture(AlbumPhotos::thumbnail(shown_[i], kThumbnailBox));
        photo->setName("albumPhoto" + std::to_string(i));
        photo->setPosition(at);
        photo->setGlobalZOrder(kGlobalZ);
        pageNode_->addChild(photo);
        if (mode_ == Mode::Deleting) add("album/delete.png", at + kDeleteMark, "albumDelete" + std::to_string(i));
    }
}

void PhotoAlbum::showFull(const std::string& path) {
    full_ = tulip::Node::create();
    full_->setName("albumFull");
    addChild(full_, 4);
    addBackdrop(full_.get(), 255, kGlobalZ);
    auto photo = tulip::Sprite::createWithTexture(tulip::Texture::scaledToFit(path, kFullBox));
    // A photo smaller than the screen is shown as large as it fits too.
    tulip::Size size = photo->contentSize();
    // A 400 by 300 texture gets the smaller of 2.3 and 2, so it shows whole at 800 by 600; an
    // empty one keeps its scale.
    if (size.width > 0 && size.height > 0)
        photo->setScale(std::min(kFullBox.width / size.width, kFullBox.height / size.height));
    photo->setName("albumFullPhoto");
    photo->setPosition(kCentre);
    photo->setGlobalZOrder(kGlobalZ);
    full_->addChild(photo);
}

void PhotoAlbum::onTouchEnded(Vec2 began, Vec2 ended) {
    if (closed_) return;
    float dx = ended.x - began.x;
    // Moving from x = 500 to 410 gives dx = -90, a swipe to the next page if there is one. At
    // either end of the album the swipe is swallowed and does not become a tap. Over the full view
    // the distance does not count, so a swipe closes it like a tap.
    if (!full_ && std::fabs(dx) >= kSwipePoints) {
        if (dx < 0 && photos_.hasPage(page_ + 1)) showPage(page_ + 1);
        else if (dx > 0 && page_ > 0) showPage(page_ - 1);
        return;
    }
    onTap(ended);
}

void PhotoAlbum::onTap(Vec2 p) {
    if (full_) {
        full_->removeFromParent();
        full_.reset();
        return;
    }
    if (hits(closeButton_.get(), p)) {
        close();
        return;
    }
    for (size_t i = 0; i < shown_.size(); ++i) {
        if (!hits(frames_[i].get(), p)) continue;
        if (mode_ == Mode::Looking) {
            showFull(shown_[i]);
            return;
        }
        photos_.remove(shown_[i]);
        // Deleting the only photo of the last page removes that page, so page 1 falls back to page
        // 0. Page 0 is shown again even when nothing is left.
        showPage(photos_.hasPage(page_) || page_ == 0 ? page_ : page_ - 1);
        // The loop has to end here, since showPage has replaced shown_ and frames_.
        return;
    }
}

void PhotoAlbum::close() {
    closed_ = true;
    tulip::Director::instance().eventDispatcher().removeListenersForNode(this);
    // Called from the album's own touch handler: it lives until the handler returns.
    auto self = sharedFromThis();
    removeFromParent();
}
