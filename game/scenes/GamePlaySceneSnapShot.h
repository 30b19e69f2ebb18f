// GamePlaySceneSnapShot: the photo at the end of the game. The last screenshot stretched over
// the design area in a picture frame, with a pulsing home button (to the main menu) and a pulsing
// save button that captures the framed photo once more, without the buttons, and asks the host to
// keep it (once a visit). Without a readable screenshot it shows a plain background in the frame
// and the home button only.
// Depends on loadAd, Screenshot, the main menu and the engine's menus and sprites.
#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "engine/ui/menu.h"
#include "game/common/loadAd.h"

class GamePlaySceneSnapShot : public loadAd {
public:
    GamePlaySceneSnapShot() : loadAd("GamePlaySceneSnapShot") {}
    static std::shared_ptr<GamePlaySceneSnapShot> create();
    static std::shared_ptr<tulip::Scene> createScene();

    bool init() override;
    // The press handler of the two buttons.
    void eventHandler(tulip::Node* sender);
    // Completion of the save capture: the photo goes to the gallery and the buttons come back.
    void onScreenShot(bool succeeded);
    // The photo of this visit went to the gallery.
    bool isPhotoSaved() const { return photoSaved_; }

    tulip::MenuItemImage* homeButton() const { return home_.get(); }
    tulip::MenuItemImage* saveButton() const { return save_.get(); }
    tulip::Sprite* photo() const { return photo_.get(); }

    static constexpr const char* kHomePicture = "home.png";
    static constexpr const char* kSavePicture = "save.png";
    static constexpr const char* kPlainBackground = "snapShot/plainBackground.png";
    static constexpr const char* kFramePicture = "snapShot/frame.png";
    static constexpr int kMenuZ = 5;
    static constexpr int kFrameZ = 1;
    static constexpr int kPhotoZ = 0;
    static constexpr int kExitMenuZ = 100;

private:
    // The screenshot scaled over the design area; nothing when it is missing or unreadable.
    std::shared_ptr<tulip::Sprite> loadPhoto() const;
    void addPlainBackground();
    // The frame round the edge of the design area, over the photo or the plain background.
    void addFrame();

    std::shared_ptr<tulip::MenuItemImage> home_;
    std::shared_ptr<tulip::MenuItemImage> save_;
    std::shared_ptr<tulip::Menu> menu_;
    std::shared_ptr<tulip::Sprite> photo_;
    bool photoSaved_ = false;
};
