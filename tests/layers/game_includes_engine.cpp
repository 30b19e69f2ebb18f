// Built against the game's include roots only: the engine below it is in reach.
#include "engine/core/node.h"
