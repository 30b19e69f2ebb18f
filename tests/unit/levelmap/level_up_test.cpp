// The level-up popup: its set-up from the layout, the entrance that makes it ready and picks one
// or two stars, and the three buttons with the level table behind replay and next.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "game/app/Screens.h"
#include "game/common/LevelUp.h"
#include "unit/levelmap/levelmap_fixture.h"

namespace {

// Gives each test a layer in the fixture's scene for the popup to stand on, and helpers that bring
// the popup to a known stage: made and entering with show, or ready to be pressed with
// showAndSettle.
class LevelUpTest : public levelmaptest::LevelMapFixture {
protected:
    void SetUp() override {
        LevelMapFixture::SetUp();
        layer = tulip::Node::create<tulip::Layer>();
        scene->addChild(layer);
    }

    std::shared_ptr<LevelUp> show(int level) {
        // No menu is passed, so there is none to disable; the one test about the menu makes its
        // popup itself.
        auto popup = LevelUp::createLevelUp(nullptr, layer.get(), level);
        layer->addChild(popup, 20);
        popup->showLevel();
        return popup;
    }
    // The entrance's "enter" animation lasts 18 frames; after it the buttons have their size.
    std::shared_ptr<LevelUp> showAndSettle(int level) {
        auto popup = show(level);
        // Longer than the entrance, so that a tap on a button's place really hits it.
        frames(30);
        return popup;
    }
    static tulip::Node* part(LevelUp* popup, const std::string& name) { return popup->findDescendant(name); }
    static tulip::ParticleSystem* star(LevelUp* popup, int k) {
        // Gives null when the part is absent or is no particle system, and callers use the result
        // unchecked, so k must be 1 to 3.
        return dynamic_cast<tulip::ParticleSystem*>(part(popup, "particleStar" + std::to_string(k)));
    }

    std::shared_ptr<tulip::Layer> layer;
};

TEST_F(LevelUpTest, SetUpShowsTheLevelNumberAndStopsTheStars) {
    auto popup = LevelUp::createLevelUp(nullptr, layer.get(), 3);
    ASSERT_TRUE(popup);
    auto* number = dynamic_cast<tulip::Sprite*>(part(popup.get(), "level"));
    ASSERT_TRUE(number);
    EXPECT_EQ(number->pictureName(), "levelupNumebrs/lev-3.png");
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(star(popup.get(), k)->isActive()) << k;
    EXPECT_FALSE(popup->isReady());
    // A part that the set-up looks for and the layout lacks would show up here as a "missing"
    // event.
    for (const auto& event : events()) EXPECT_NE(event.kind, "missing") << event.text;
}

TEST_F(LevelUpTest, AGivenMenuIsDisabledAndHidden) {
    auto menu = tulip::Menu::create();
    auto popup = LevelUp::createLevelUp(menu.get(), layer.get(), 3);
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(LevelUpTest, TouchesBeforeTheStarsAreChosenAreIgnored) {
    auto popup = LevelUp::createLevelUp(nullptr, layer.get(), 3);
    layer->addChild(popup, 20);
    // The panel at full size, but no entrance yet.
    part(popup.get(), "bg")->setScale(1);
    // Lets the new scale take effect before the tap, so that the tap fails for want of an entrance
    // and not for want of size.
    frames(1);
    tap(part(popup.get(), "home"));
    frames(1);
    EXPECT_EQ(runningScreen(), "");
    popup->showLevel();
    // Tapped straight after showLevel, before a frame has run. The popup is ready by the end of
    // the next frame, yet this early press must not be kept and acted on later.
    tap(part(popup.get(), "home"));
    frames(1);
    EXPECT_EQ(runningScreen(), "");
    EXPECT_TRUE(popup->isReady());
    // After the entrance the same tap works, which shows that the ignored ones did not use up the
    // popup's single press.
    frames(30);
    tap(part(popup.get(), "home"));
    frames(1);
    EXPECT_EQ(runningScreen(), "GamePlaySceneSelection");
}

TEST_F(LevelUpTest, TheEntranceSaysCongratulationsAndBurstsOneOrTwoStars) {
    // Indexed by the number of stars, so slot 0 stays unused; the assertion on n below also keeps
    // the index within the array.
    int seen[3] = {0, 0, 0};
    for (int round = 0; round < 40; ++round) {
        auto popup = show(6);
        frames(4);
        int n = popup->starCount();
        ASSERT_TRUE(n == 1 || n == 2) << n;
        ++seen[n];
        EXPECT_TRUE(star(popup.get(), 1)->isActive());
        EXPECT_EQ(star(popup.get(), 2)->isActive(), n == 2);
        EXPECT_FALSE(star(popup.get(), 3)->isActive());
        // Takes the popup away so that the next round starts with an empty layer.
        popup->removeFromParent();
    }
    // An even choice gives about 20 of each in 40 rounds, so a bound of 5 hardly ever fails by
    // chance but still catches a choice that is stuck on one value.
    EXPECT_GT(seen[1], 5);
    EXPECT_GT(seen[2], 5);
    int congratulations = 0, starAnimations = 0;
    for (const auto& event : events()) {
        if (event.kind == "sound" && event.text == "congratulation.mp3") ++congratulations;
        if (event.kind == "anim") ++starAnimations;
    }
    EXPECT_EQ(congratulations, 40);
    EXPECT_EQ(starAnimations, 80);  // "enter" and one of "star1", "star2" per popup
}

// Each button of each level's popup, and where it leads when that screen is in the game.
struct Press {
    int level;
    const char* button;
    const char* destination;  // nullptr: there is none
};

// Home is pressed for one level only, as its destination is the same for all. Refresh leads to the
// first scene of the popup's own level and next to that of the following one, so level 2 gives
// GamePlayShoping and GamePlayHairWash.
constexpr Press kPresses[] = {
    {3, "home", "GamePlaySceneSelection"},
    {1, "refresh", "GamePlayCard"},        {1, "next", "GamePlayShoping"},
    {2, "refresh", "GamePlayShoping"},     {2, "next", "GamePlayHairWash"},
    {3, "refresh", "GamePlayHairWash"},    {3, "next", "GamePlayMakeUp"},
    {4, "next", "GamePlayGirlDressUp"},    {5, "next", "GamePlayDayParty"},
    {6, "refresh", "GamePlayDayParty"},    {6, "next", "GamePlayPonyHome"},
    {7, "refresh", "GamePlayPonyHome"},    {7, "next", "GamePlayPonyClean"},
    {8, "refresh", "GamePlayPonyClean"},   {8, "next", "GamePlayPonyHairWash"},
    {9, "refresh", "GamePlayPonyHairWash"}, {9, "next", "GamePlayPonyDressUp"},
    {10, "refresh", "GamePlayPonyDressUp"}, {10, "next", nullptr},
};

TEST_F(LevelUpTest, ButtonsLeadHomeToTheLevelOrToTheNextOne) {
    for (const Press& press : kPresses) {
        SCOPED_TRACE(std::to_string(press.level) + " " + press.button);
        // Needed in each round, since the reset at the end of the round before leaves the director
        // without this scene.
        tulip::Director::instance().runWithScene(scene);
        frames(1);
        auto popup = showAndSettle(press.level);
        ASSERT_TRUE(popup->isReady());
        auto& events = tulip::Director::instance().eventDispatcher();
        // Counted with the popup settled and before the tap, so that a press that leads nowhere
        // can be shown to leave the listeners as they were.
        size_t listeners = events.listenerCount();
        tap(part(popup.get(), press.button));
        frames(1);
        // Asks the registry, so a row whose screen is not registered is tested as one without a
        // destination instead of failing.
        if (press.destination && isKnownScreen(press.destination)) {
            EXPECT_EQ(runningScreen(), press.destination);
        } else {
            // A level that is not in the game keeps the popup as it was, still usable.
            EXPECT_EQ(runningScreen(), "");
            EXPECT_EQ(events.listenerCount(), listeners);
        }
        // The press may have changed the running scene, so the director is cleared and both scene
        // and layer are made anew; show puts the next popup on the member layer, which must belong
        // to the new scene.
        tulip::Director::instance().reset();
        scene = tulip::Scene::create();
        layer = tulip::Node::create<tulip::Layer>();
        scene->addChild(layer);
    }
}

TEST_F(LevelUpTest, OnlyTheFirstPressCounts) {
    auto popup = showAndSettle(1);
    events();
    tap(part(popup.get(), "home"));
    // Both taps come before the next frame, so the second arrives while the first scene change is
    // still to be carried out.
    tap(part(popup.get(), "next"));
    frames(1);
    EXPECT_EQ(runningScreen(), "GamePlaySceneSelection");
    int changes = 0;
    for (const auto& event : events()) changes += event.kind == "scene";
    EXPECT_EQ(changes, 1);
}

TEST_F(LevelUpTest, TheTouchIsNeverClaimed) {
    auto popup = showAndSettle(3);
    bool below = false;
    tulip::TouchListener listener;
    // The assignment is also the return value, so this listener records the touch and claims it;
    // it hears of the touch only if the popup has let it pass.
    listener.onTouchBegan = [&below](tulip::Touch&) { return below = true; };
    tulip::Director::instance().eventDispatcher().addTouchListenerWithFixedPriority(std::move(listener), 1);
    tulip::Director::instance().eventDispatcher().dispatchTouch(tulip::TouchPhase::Began, {480, 320});
    EXPECT_TRUE(below);
}

struct TableRow {
    int level;
    const char* firstScene;
};

// Levels -1, 0 and 11 lie outside the table and must give null and not be playable, without
// reading past its ends.
TEST(LevelTable, MapsTheTenLevelsToTheirFirstScenes) {
    constexpr TableRow kRows[] = {
        {-1, nullptr}, {0, nullptr}, {1, "GamePlayCard"}, {2, "GamePlayShoping"}, {3, "GamePlayHairWash"},
        {4, "GamePlayMakeUp"}, {5, "GamePlayGirlDressUp"}, {6, "GamePlayDayParty"}, {7, "GamePlayPonyHome"},
        {8, "GamePlayPonyClean"}, {9, "GamePlayPonyHairWash"}, {10, "GamePlayPonyDressUp"}, {11, nullptr},
    };
    for (const TableRow& row : kRows) {
        const char* scene = LevelUp::firstSceneOf(row.level);
        if (!row.firstScene) {
            EXPECT_EQ(scene, nullptr) << row.level;
            EXPECT_FALSE(LevelUp::isLevelPlayable(row.level)) << row.level;
            // The checks below need a scene name, so a row without one ends here.
            continue;
        }
        ASSERT_NE(scene, nullptr) << row.level;
        EXPECT_STREQ(scene, row.firstScene);
        // A level counts as playable just when its first scene is a registered screen, so the row
        // holds whether or not that screen is in the game.
        EXPECT_EQ(LevelUp::isLevelPlayable(row.level), isKnownScreen(row.firstScene)) << row.level;
    }
}

}  // namespace
