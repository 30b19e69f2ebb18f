// GamePlayPlay: the playground of level 6. The player taps the ball twice (the pony plays a ball
// game each time) and then the princess twice (she goes down the slide each time); after the
// fourth play the scene moves on to the party meal.
#pragma once

#include <array>
#include <memory>

#include "engine/core/scene.h"
#include "game/scenes/activity/ActivityScene.h"

class GamePlayPlay : public ActivityScene {
public:
    // The tasks in the order they open.
    enum class Task { FirstBall, SecondBall, FirstSlide, SecondSlide };
    static constexpr size_t kTaskCount = 4;

    GamePlayPlay();
    static std::shared_ptr<GamePlayPlay> create();
    static std::shared_ptr<tulip::Scene> createScene();

    bool isOpen(Task task) const { return open_[index(task)]; }

private:
    static size_t index(Task task) { return static_cast<size_t>(task); }

    void setUpScene() override;
    void openScene() override;
    void touchBegan(tulip::Vec2 p) override;

    bool isTapped(Task task, tulip::Vec2 p) const;
    void play(Task task);
    void afterPlay(Task task);
    void showHand(tulip::Node* hand, bool visible) const;

    std::array<bool, kTaskCount> open_{};
    tulip::Node* ball_ = nullptr;
    tulip::Node* ballHand_ = nullptr;
    tulip::Node* slideHand_ = nullptr;
};
