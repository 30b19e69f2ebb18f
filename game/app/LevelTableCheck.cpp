/*
 * Compares the level table with the screen registry in three passes and collects a readable line
 * for each mismatch. It changes nothing, so the caller decides what a problem means.
 */
#include "game/app/LevelTableCheck.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/app/Screens.h"
#include "game/common/LevelTable.h"

namespace {

// The launch, the main menu, the level map and the photo belong to no level.
constexpr std::array<std::string_view, 5> kScreensOutsideLevels = {
    "Policy", "Splash", "MainMenu", "GamePlaySceneSelection", "GamePlaySceneSnapShot",
};

bool isOutsideLevels(std::string_view screen) {
    // Compares the text, not the pointers, so names from the registry match these literals.
    return std::find(kScreensOutsideLevels.begin(), kScreensOutsideLevels.end(), screen) != kScreensOutsideLevels.end();
}

}  // namespace

std::vector<std::string> levelTableProblems() {
    std::vector<std::string> problems;
    for (const levels::LevelScene& row : levels::kTable)
        if (!isKnownScreen(row.scene))
            problems.push_back("level " + std::to_string(row.level) + " names " + row.scene +
                               ", which is no registered screen");
    // Both end levels are included, so a gap anywhere in the range is reported.
    for (int level = levels::kFirstLevel; level <= levels::kLastLevel; ++level)
        if (levels::scenesOf(level).empty()) problems.push_back("level " + std::to_string(level) + " has no scene");
    // The reverse of the first pass: a newly registered screen must join a level or the list
    // above, or it is reported here.
    for (const ScreenEntry& entry : screenTable())
        if (!levels::levelOf(entry.name) && !isOutsideLevels(entry.name))
            problems.push_back(std::string("the screen ") + entry.name + " is in no level");
    return problems;
}
