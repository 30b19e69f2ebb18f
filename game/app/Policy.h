// Policy: the blank start screen. Writes the settings that start fresh on every launch, then
// hands over to the splash 0.4 s after it has been shown.
#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "game/common/loadAd.h"

class Policy : public loadAd {
public:
    Policy() : loadAd("Policy") {}
    static std::shared_ptr<Policy> create();
    static std::shared_ptr<tulip::Scene> createScene();

    // The launch values, in the order they are written.
    static void writeLaunchValues();

    bool init() override;
    void onEnterTransitionDidFinish() override;

    static constexpr double kSplashDelay = 0.4;
};
