// The level table against what is built on it: the screen registry and the level map's buttons.
#include <gtest/gtest.h>

#include <string>

#include "engine/layout/layout.h"
#include "engine/ui/button.h"
#include "game/app/LevelTableCheck.h"
#include "game/common/LevelTable.h"
#include "game/scenes/GamePlaySceneSelection.h"
#include "unit/levelmap/levelmap_fixture.h"

namespace {

using levelmaptest::LevelMapFixture;

TEST(LevelTable, AgreesWithTheScreenRegistry) {
    // Each problem becomes a failure of its own and the loop goes on, so one run lists them all;
    // an empty list passes.
    for (const std::string& problem : levelTableProblems()) ADD_FAILURE() << problem;
}

TEST(LevelTable, DerivesTheOrderOfEachLevel) {
    struct Row {
        const char* scene;
        int level;
        const char* after;      // the next scene of its level
        const char* nextLevel;  // where its next button leads
        bool opensLevel;
    };
    // Level 2 shows the rule: its scenes follow each other from GamePlayShoping through
    // GamePlayCake to GamePlaySceneCakeDressup, only the first opens the level, and all three have
    // the first scene of level 3 as their next level. The last level has no next, and a scene
    // outside the levels has level 0.
    constexpr Row kRows[] = {
        {"GamePlayCard", 1, nullptr, "GamePlayShoping", true},
        {"GamePlayShoping", 2, "GamePlayCake", "GamePlayHairWash", true},
        {"GamePlayCake", 2, "GamePlaySceneCakeDressup", "GamePlayHairWash", false},
        {"GamePlaySceneCakeDressup", 2, nullptr, "GamePlayHairWash", false},
        {"GamePlayDayParty", 6, "GamePlayPlay", "GamePlayPonyHome", true},
        {"GamePlayPlay", 6, "GamePlayEating", "GamePlayPonyHome", false},
        {"GamePlayEating", 6, nullptr, "GamePlayPonyHome", false},
        {"GamePlayPonyDressUp", 10, nullptr, nullptr, true},
        {"GamePlaySceneSelection", 0, nullptr, nullptr, false},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.scene);
        EXPECT_EQ(levels::levelOf(row.scene), row.level);
        const char* after = levels::sceneAfter(row.scene);
        // Null stands for "none" on both sides and is turned into an empty string, since a
        // std::string cannot be made from a null pointer.
        EXPECT_EQ(std::string(after ? after : ""), std::string(row.after ? row.after : ""));
        const char* next = levels::nextLevelSceneOf(row.scene);
        EXPECT_EQ(std::string(next ? next : ""), std::string(row.nextLevel ? row.nextLevel : ""));
        EXPECT_EQ(levels::opensLevel(row.scene), row.opensLevel);
    }
    // The numbers just outside the range, 0 and one past the last, must give an empty list.
    EXPECT_EQ(levels::scenesOf(0).size(), 0u);
    EXPECT_EQ(levels::scenesOf(levels::kLastLevel + 1).size(), 0u);
}

class LevelMapButtonsTest : public LevelMapFixture {};

// A level without its button could not be chosen; a button without its level would be dead.
TEST_F(LevelMapButtonsTest, TheMapHasOneButtonPerLevel) {
    auto root = tulip::Layout::createNode(GamePlaySceneSelection::kLayoutFile);
    ASSERT_TRUE(root);
    tulip::Node* bg = root->findDescendant("bg");
    ASSERT_NE(bg, nullptr);
    // Runs one past the last level on purpose, to catch a button that has no level.
    for (int level = levels::kFirstLevel; level <= levels::kLastLevel + 1; ++level) {
        // The cast gives null both for a child that is absent and for one that is not a Button, so
        // either counts as no button.
        bool button = dynamic_cast<tulip::Button*>(bg->getChildByName("Button_" + std::to_string(level))) != nullptr;
        EXPECT_EQ(button, level <= levels::kLastLevel) << "Button_" << level;
    }
}

}  // namespace
