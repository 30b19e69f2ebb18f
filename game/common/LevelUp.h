// LevelUp: the popup that closes a level. A panel with the number of the level just finished,
// its entrance animation, a congratulation and one or two star bursts, and three buttons: home
// (the level map), replay (the level from its first scene) and next (the following level).
// Depends on loadAd, the engine's layouts, particles and store, and the screen table (Screens.h).
#pragma once

#include <array>
#include <memory>

#include "engine/core/events.h"
#include "engine/layout/timeline.h"
#include "engine/render/particles.h"
#include "engine/ui/menu.h"
#include "game/common/LevelTable.h"
#include "game/common/loadAd.h"

class LevelUp : public loadAd {
public:
    static constexpr int kFirstLevel = levels::kFirstLevel;
    static constexpr int kLastLevel = levels::kLastLevel;

    // The popup for a finished level. A given menu is disabled and hidden while the popup is
    // up; the layer is the one the caller adds the popup to (at z-order 20).
    static std::shared_ptr<LevelUp> createLevelUp(tulip::Menu* menu, tulip::Node* layer, int level);
    static std::shared_ptr<LevelUp> create(tulip::Menu* menu, tulip::Node* layer, int level);
    LevelUp(tulip::Menu* menu, int level);

    bool init() override;
    // The entrance: the congratulation, the panel's "enter" animation, then one or two stars.
    void showLevel();
    bool onTouchBegan(tulip::Touch& touch) override;

    // The screen class that opens the level (the level table); nothing for a number outside it.
    static const char* firstSceneOf(int level);
    // The level exists and its first scene is in the screen table.
    static bool isLevelPlayable(int level);
    // Replaces the running scene by the level's first scene (with the usual fade); a level that
    // cannot be played changes nothing.
    static void runSceneNumber(int level);

    int level() const { return level_; }
    // Touches count only once the entrance has chosen its stars.
    bool isReady() const { return ready_; }
    // 1 or 2 once the entrance has chosen; 0 before.
    int starCount() const { return starCount_; }

    static constexpr const char* kLayoutFile = "levelUpMenu.csb";
    static constexpr int kRootZOrder = 15;
    static constexpr float kDrawingOrder = 10;

protected:
    bool showsHelpingHand() const override { return false; }

private:
    bool findParts();
    void chooseStars();
    void restartStar(size_t index);
    // A press whose destination cannot be played is ignored, so the popup stays usable.
    void goTo(const char* screen);
    void goToLevel(int level);

    tulip::Menu* menu_;
    tulip::Node* refresh_ = nullptr;
    tulip::Node* home_ = nullptr;
    tulip::Node* next_ = nullptr;
    tulip::Node* bg_ = nullptr;
    int level_;
    std::shared_ptr<tulip::Node> root_;
    std::shared_ptr<tulip::Timeline> timeline_;
    std::array<tulip::ParticleSystem*, 3> stars_{};
    bool ready_ = false;
    int starCount_ = 0;
};
