// FamilyButtons: the main menu's two buttons for the family, new nodes beside its own: the small,
// quiet parents' corner button (behind the grown-ups' gate) and the child's photo album button.
// Depends on the gate, the corner and the album; the menu passes its taps on first.
#pragma once

#include <memory>

#include "engine/core/geometry.h"
#include "engine/render/sprite.h"
#include "game/common/loadAd.h"

class FamilyButtons {
public:
    // Adds both buttons to the menu's layer.
    void place(loadAd* menu, int zOrder);
    // A tap on one of them: what it opens is open and the tap is taken.
    bool tap(tulip::Vec2 p) const;

    // Beside the privacy button at the top left, not under it.
    static constexpr tulip::Vec2 kCornerButton{190, 600};
    static constexpr tulip::Vec2 kAlbumButton{900, 200};

private:
    std::weak_ptr<loadAd> menu_;
    std::shared_ptr<tulip::Sprite> corner_;
    std::shared_ptr<tulip::Sprite> album_;
};
