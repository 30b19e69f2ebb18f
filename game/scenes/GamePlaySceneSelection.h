// GamePlaySceneSelection: the level map. An animated landscape (zoom, trees, clouds, a bird, two
// running horses) with ten level buttons that come alive 4 s after the map is shown; a pointing
// hand shows the first button once per launch. One press only: a level button starts its
// level's first scene after a short burst, the home button goes back to the main menu.
// Depends on loadAd, the level table (LevelUp), the engine's layouts, menus and particles.
#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "engine/layout/timeline.h"
#include "engine/render/particles.h"
#include "engine/ui/button.h"
#include "engine/ui/menu.h"
#include "game/common/loadAd.h"

class GamePlaySceneSelection : public loadAd {
public:
    GamePlaySceneSelection() : loadAd("GamePlaySceneSelection") {}
    static std::shared_ptr<GamePlaySceneSelection> create();
    static std::shared_ptr<tulip::Scene> createScene();

    bool init() override;
    void onEnterTransitionDidFinish() override;

    // The home button's press handler.
    void eventHandler(tulip::MenuItemImage* item);
    // A level button's touch handler: the first event that reaches it counts.
    void onLevelButton(tulip::Button* button, int level);

    // The level's button on the map; none when the layout has none.
    tulip::Node* levelButton(int level) const;
    int chosenLevel() const { return chosenLevel_; }
    bool isPressed() const { return pressed_; }

    static constexpr const char* kLayoutFile = "selectionScene.csb";
    static constexpr const char* kMainMenu = "MainMenu";
    static constexpr double kButtonsDelay = 4.0;
    static constexpr double kLevelStartDelay = 1.5;

private:
    void addHomeButton();
    void placeHorses();
    void flyBird();
    void runHorses();
    void wakeButtons();
    void showHand();

    std::shared_ptr<tulip::MenuItemImage> homeButton_;
    std::shared_ptr<tulip::Menu> homeMenu_;
    std::shared_ptr<tulip::Node> root_;
    tulip::Node* bg_ = nullptr;
    tulip::Node* firstHorse_ = nullptr;
    tulip::Node* secondHorse_ = nullptr;
    std::shared_ptr<tulip::Timeline> sceneTimeline_;
    std::shared_ptr<tulip::Timeline> treeTimeline_;
    std::shared_ptr<tulip::Timeline> firstHorseTimeline_;
    std::shared_ptr<tulip::Timeline> secondHorseTimeline_;
    int chosenLevel_ = 0;
    bool pressed_ = false;
    std::shared_ptr<tulip::ParticleSystem> pressParticles_;
};
