// Built against the engine's include roots only: the game is out of its reach.
#include "game/app/AppDelegate.h"
