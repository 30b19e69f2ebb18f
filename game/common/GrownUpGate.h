// GrownUpGate: the panel in front of everything that leaves the game, could spend money or opens
// the parents' corner. It asks, in words only, for four numbers to be tapped in order on nine
// shuffled tiles: a reading grown-up passes at once, a pre-reader does not by chance. Every
// opening asks a new question; a wrong tile shows no hint and rests the gate for a minute: until
// then it shows only a "try again" face and its close button, also when opened again. Modal
// while it is up: it takes every touch. Depends on the engine's sprites, director and touch dispatcher; knows nothing of what
// it guards.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/events.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"

class GrownUpGate : public tulip::Node {
public:
    // Opens a gate over the running scene; passed runs once a grown-up answered it.
    static std::shared_ptr<GrownUpGate> open(std::function<void()> passed);
    // A link that leaves the game: the address is opened only once the gate is passed.
    static void openUrl(const std::string& url);

    explicit GrownUpGate(std::function<void()> passed);
    bool init() override;

    static constexpr int kDigits = 4;
    static constexpr int kTiles = 9;
    static constexpr double kRestSeconds = 60;
    static constexpr int kZOrder = 1000;
    static constexpr float kGlobalZ = 40;

private:
    void ask();
    void showRest();
    // The tile (0..8) or -1 under a point in world space.
    int tileAt(tulip::Vec2 world) const;
    bool onCloseButton(tulip::Vec2 world) const;
    void onTapped(tulip::Vec2 began, tulip::Vec2 ended);
    void answer(int digit);
    void close(const char* why);

    std::function<void()> passed_;
    std::shared_ptr<tulip::Node> panel_;
    std::shared_ptr<tulip::Node> question_;
    std::shared_ptr<tulip::Sprite> closeButton_;
    std::array<std::shared_ptr<tulip::Sprite>, kTiles> tiles_{};
    std::array<int, kTiles> tileDigits_{};
    std::array<int, kDigits> asked_{};
    int answered_ = 0;
    bool closed_ = false;
};
