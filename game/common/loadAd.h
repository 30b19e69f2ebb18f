// loadAd: the base of every screen class, over the scene toolkit (Animations, on loadBanner) and
// the sound object (Music). Adds the interstitial loading screen that covers a scene while the
// host side requests and shows an interstitial ad.
// Depends on Animations, Music, the engine's store and the host message bridge.
#pragma once

#include <string>

#include "game/common/Animations.h"
#include "game/common/Music.h"

class loadAd : public Animations, public Music {
public:
    // Screens pass their class name (traced by the engine).
    explicit loadAd(std::string screenName);
};
