// The level table: the levels in play order and the scenes of each, in the order they are played.
// Everything that follows from the order is read from here: the level-up popup's first scenes, a
// scene's next button (the first scene of the following level), which scenes ask for an
// interstitial (the first of each level), the scene a scene hands over to when its task is done
// (the next one of its level), and the level number a scene's level-up popup shows.
// Adding or moving a scene is one row here; the scene must also be in the screen registry
// (game/app/Screens.cpp), which a test checks against this table.
// Depends on nothing; everything is constexpr, so scene frames built at start-up may use it.
#pragma once

#include <span>
#include <string_view>

namespace levels {

struct LevelScene {
    int level;
    const char* scene;
};

// One row per scene: a level's rows are together and in play order, the levels from 1 up.
inline constexpr LevelScene kTable[] = {
    {1, "GamePlayCard"},
    {2, "GamePlayShoping"},
    {2, "GamePlayCake"},
    {2, "GamePlaySceneCakeDressup"},
    {3, "GamePlayHairWash"},
    {4, "GamePlayMakeUp"},
    {5, "GamePlayGirlDressUp"},
    {6, "GamePlayDayParty"},
    {6, "GamePlayPlay"},
    {6, "GamePlayEating"},
    {7, "GamePlayPonyHome"},
    {8, "GamePlayPonyClean"},
    {9, "GamePlayPonyHairWash"},
    {10, "GamePlayPonyDressUp"},
};

inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = std::size(kTable) ? kTable[std::size(kTable) - 1].level : 0;

// The rows of a level, in play order; empty for a number outside the table.
constexpr std::span<const LevelScene> scenesOf(int level) {
    std::size_t begin = 0;
    while (begin < std::size(kTable) && kTable[begin].level != level) ++begin;
    std::size_t end = begin;
    while (end < std::size(kTable) && kTable[end].level == level) ++end;
    return std::span<const LevelScene>(kTable).subspan(begin, end - begin);
}

// The scene a level opens with; nullptr for a number outside the table.
constexpr const char* firstSceneOf(int level) {
    std::span<const LevelScene> rows = scenesOf(level);
    return rows.empty() ? nullptr : rows.front().scene;
}

// The level a scene belongs to; 0 for a scene no level names.
constexpr int levelOf(std::string_view scene) {
    for (const LevelScene& row : kTable)
        if (scene == row.scene) return row.level;
    return 0;
}

// The scene after this one in its level; nullptr for the last scene of a level.
constexpr const char* sceneAfter(std::string_view scene) {
    for (std::size_t i = 0; i + 1 < std::size(kTable); ++i)
        if (scene == kTable[i].scene && kTable[i + 1].level == kTable[i].level) return kTable[i + 1].scene;
    return nullptr;
}

// Where a scene's next button leads: the first scene of the following level; nullptr in the last.
constexpr const char* nextLevelSceneOf(std::string_view scene) {
    int level = levelOf(scene);
    return level ? firstSceneOf(level + 1) : nullptr;
}

// The first scene of a level asks for an interstitial when it is entered.
constexpr bool opensLevel(std::string_view scene) {
    int level = levelOf(scene);
    return level && scene == firstSceneOf(level);
}

// The rows are grouped by level, the levels run 1, 2, 3, ... with none left out, and no scene
// is in two rows.
constexpr bool isWellFormed() {
    int expected = kFirstLevel;
    for (std::size_t i = 0; i < std::size(kTable); ++i) {
        for (std::size_t j = 0; j < i; ++j)
            if (std::string_view(kTable[i].scene) == kTable[j].scene) return false;
        if (i > 0 && kTable[i].level == kTable[i - 1].level) continue;
        if (kTable[i].level != expected++) return false;
    }
    return true;
}
static_assert(isWellFormed(), "the level table's rows run level by level from level 1, each scene once");

}  // namespace levels
