/*
 * Places the two family buttons on the main menu and opens what a tap on them asks for. The menu
 * must call place before taps can hit anything.
 */
#include "game/app/FamilyButtons.h"

#include "game/app/ParentsCorner.h"
#include "game/common/GrownUpGate.h"
#include "game/scenes/PhotoAlbum.h"

void FamilyButtons::place(loadAd* menu, int zOrder) {
    menu_ = std::static_pointer_cast<loadAd>(menu->sharedFromThis());
    corner_ = tulip::Sprite::create("parents/cornerButton.png");
    corner_->setName("parentsButton");
    corner_->setPosition(kCornerButton);
    menu->addChild(corner_, zOrder);
    album_ = tulip::Sprite::create("album/button.png");
    album_->setName("albumButton");
    album_->setPosition(kAlbumButton);
    menu->addChild(album_, zOrder);
}

// The point is in the menu's own coordinates, as the buttons are its children. The album opens
// directly, the corner only through the gate.
bool FamilyButtons::tap(tulip::Vec2 p) const {
    if (album_ && album_->boundingBox().containsPoint(p)) {
        PhotoAlbum::open(PhotoAlbum::Mode::Looking);
        return true;
    }
    if (!corner_ || !corner_->boundingBox().containsPoint(p)) return false;
    // Held weakly, so the waiting callbacks neither keep the menu alive nor touch it once it is
    // gone.
    std::weak_ptr<loadAd> menu = menu_;
    GrownUpGate::open([menu] {
        ParentsCorner::open({
            [menu](bool allowed) {
                if (auto sound = menu.lock()) sound->allowMusic(allowed);
            },
            [] { PhotoAlbum::open(PhotoAlbum::Mode::Deleting); },
        });
    });
    return true;
}
