#include "game/common/loadAd.h"

loadAd::loadAd(std::string screenName) : Animations(std::move(screenName)) {}
