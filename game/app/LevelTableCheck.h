// The level table (game/common/LevelTable.h) against the screen registry (Screens.h): every scene
// a level names is a registered screen, and every registered screen is a level's scene or one of
// the few screens outside the levels. Checked by a test and logged at start-up.
#pragma once

#include <string>
#include <vector>

// One line per fault; none when the table and the registry agree.
std::vector<std::string> levelTableProblems();
