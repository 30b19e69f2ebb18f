// MainMenu: the title screen. A garden with a flying bird and drifting clouds, the title, the
// princess and two ponies idling with eyes that follow the finger, the play button (to the level
// map), the more-fun button (the maker's store page) and the sound button.
#pragma once

#include <memory>

#include "engine/core/events.h"
#include "engine/core/scene.h"
#include "engine/layout/timeline.h"
#include "engine/render/particles.h"
#include "game/app/FamilyButtons.h"
#include "game/common/CharacterRig.h"
#include "game/common/EyeLenses.h"
#include "game/common/loadAd.h"

class MainMenu : public loadAd {
public:
    MainMenu() : loadAd("MainMenu") {}
    static std::shared_ptr<MainMenu> create();
    static std::shared_ptr<tulip::Scene> createScene();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    bool onTouchBegan(tulip::Touch& touch) override;
    void onTouchMoved(tulip::Touch& touch) override;
    void onTouchEnded(tulip::Touch& touch) override;
    void onAcceleration(const tulip::Acceleration& acceleration) override;

    static constexpr const char* kStoreLink = "market://search?q=pub:Brisklumen";

private:
    struct Layout {
        std::shared_ptr<tulip::Node> node;
        std::shared_ptr<tulip::Timeline> timeline;
    };
    static Layout load(const char* file);

    void flyBird();
    void startIdleLoops();
    void placeCharacters();
    void placeScenery();
    void placeButtons();
    void openStorePage();
    void pressPlay();
    void goToLevelMap();

    tulip::Node* edgeBox_ = nullptr;
    Layout background_;
    EyeLenses lenses_{2.0f};
    Layout title_;
    Layout moreFun_;
    FamilyButtons familyButtons_;
    Layout playButton_;
    CharacterRig princess_;
    CharacterRig pony_;
    CharacterRig secondPony_;
    Layout clouds_;
    std::shared_ptr<tulip::ParticleSystem> sparkle_;
};
