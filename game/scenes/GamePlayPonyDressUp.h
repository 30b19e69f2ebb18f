// GamePlayPonyDressUp: level 10, the last one. The princess and her pony; after the princess says
// what to do, four bobbing category buttons (dresses, crowns, wings, shoes) open lists of items
// that go on the pony (a pair of shoes fills all four hooves). No next button: the camera takes
// the photo of the result and leads to the photo scene; home leads to the level map.
// Built on the dress-up pattern (DressUpScene).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "game/common/SpeechPopup.h"
#include "game/scenes/dressup/DressUpScene.h"

class GamePlayPonyDressUp : public DressUpScene {
public:
    GamePlayPonyDressUp();
    static std::shared_ptr<GamePlayPonyDressUp> create();
    static std::shared_ptr<tulip::Scene> createScene();

    // On success the photo scene follows; after a failure the scene comes back to be played on.
    void onScreenShot(bool succeeded) override;

    static constexpr const char* kLayoutFile = "GamePlayPonyDressUp.csb";
    static constexpr const char* kPopupFile = "ponyDressUpPopUp.csb";
    static constexpr const char* kHandBag = "mainBone/leftShoulderBone/leftArmBone/leftHandBone/bag";
    // The pony's everyday mark, taken off once she wears anything.
    static constexpr const char* kPonyMark = "jumpBone/mainBone/cloth";
    static constexpr int kShoeCategory = 3;
    static constexpr int kPopupZ = 3;
    static constexpr float kPhotoFadeSeconds = 0.8f;

protected:
    void setUpScene() override;
    void categoryOpened(int category) override;
    void itemTapped(int category, int item) override;
    void hideForPhoto() override;

private:
    void startIntro();
    // Shows or hides what the photo leaves out (the camera aside).
    void showControls(bool shown) const;
    void playOnWithoutPhoto();

    SpeechPopup popup_;
    tulip::Node* ponyMark_ = nullptr;
    // The category buttons' panel and its backing.
    std::vector<tulip::Node*> controls_;
    // The three hoof skins that take a shoe besides the category's own target.
    struct ExtraShoe {
        tulip::Node* skin = nullptr;
        const char* folder = nullptr;
    };
    ExtraShoe extraShoes_[3];
};
