// Built against the game's include roots only: the desktop player is out of its reach.
#include "desktop/options.h"
