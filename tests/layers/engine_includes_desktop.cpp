// Built against the engine's include roots only: the desktop player is out of its reach.
#include "desktop/options.h"
