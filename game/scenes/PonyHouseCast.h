// The pony and the princess of the pony-house scenes (building, cleaning): created from their rigs
// and waiting off stage to the right until they come for a look.
#pragma once

#include "game/scenes/activity/ActivityScene.h"

inline constexpr Standing kPonyHousePony{{1537.57f, 273.96f}, 0.45f, 3};
inline constexpr Standing kPonyHousePrincess{{1747.57f, 290.09f}, 0.27f, 3};
