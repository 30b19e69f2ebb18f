/*
 * Reads and writes the store directly with nothing cached, so a changed switch counts from the
 * next question on.
 */
#include "game/common/ParentSettings.h"

#include "engine/store/store.h"

namespace parents {

bool musicAllowed() { return tulip::Store::instance().getBool(kMusicKey, true); }
bool voicesAllowed() { return tulip::Store::instance().getBool(kVoicesKey, true); }
void allowMusic(bool allowed) { tulip::Store::instance().setBool(kMusicKey, allowed); }
void allowVoices(bool allowed) { tulip::Store::instance().setBool(kVoicesKey, allowed); }

}  // namespace parents
