// Splash: the maker's animated logo with its jingle. Resets the promotion settings, starts the
// promotion download and gives it a fixed time: 5 s after the splash is entered the HTTP client
// is shut down and 1 s later the main menu replaces the splash.
#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "engine/layout/timeline.h"
#include "engine/render/particles.h"
#include "game/common/loadAd.h"

class Splash : public loadAd {
public:
    Splash() : loadAd("Splash") {}
    static std::shared_ptr<Splash> create();
    static std::shared_ptr<tulip::Scene> createScene();

    bool init() override;
    void onEnterTransitionDidFinish() override;

    // Schedules the change to the main menu, once.
    void loadNextScene();

    static constexpr double kDownloadSeconds = 5.0;
    static constexpr double kMenuDelay = 1.0;

private:
    void resetPromotionSettings();
    void endDownloadTime();

    tulip::Node* logo_ = nullptr;
    std::shared_ptr<tulip::Timeline> logoTimeline_;
    tulip::ParticleSystem* podium_ = nullptr;
    bool leaving_ = false;
};
