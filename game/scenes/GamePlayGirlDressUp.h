// GamePlayGirlDressUp: level 5. The princess next to five category buttons (dress, crown,
// necklace, bag, shoes); a thumbnail puts its item on her with a burst, a chime and a voice line.
// No order and no end: next leads to the day party, home to the level map, the camera saves a
// photo. Built on the dress-up pattern (DressUpScene).
#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "game/scenes/dressup/DressUpScene.h"

class GamePlayGirlDressUp : public DressUpScene {
public:
    GamePlayGirlDressUp();
    static std::shared_ptr<GamePlayGirlDressUp> create();
    static std::shared_ptr<tulip::Scene> createScene();

    static constexpr const char* kLayoutFile = "GamePlayGirlDressUp.csb";
    // The hand-held bag stays hidden: bags hang on the shoulder.
    static constexpr const char* kHandBag = "mainBone/leftShoulderBone/leftArmBone/leftHandBone/bag";

protected:
    void setUpScene() override;
    void categoryOpened(int category) override;
    void itemTapped(int category, int item) override;
};
