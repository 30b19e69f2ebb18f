// The parents' corner's switches, kept in the store: music and voices may be switched off by a
// grown-up (effects stay). A missing or corrupt value (not a boolean) means on.
#pragma once

namespace parents {

inline constexpr const char* kMusicKey = "parentsMusic";
inline constexpr const char* kVoicesKey = "parentsVoices";

bool musicAllowed();
bool voicesAllowed();
void allowMusic(bool allowed);
void allowVoices(bool allowed);

}  // namespace parents
