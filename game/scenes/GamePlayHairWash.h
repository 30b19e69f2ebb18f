// GamePlayHairWash: the princess spa, level 3. She sits in a bubble bath; the player soaps her
// hair, rinses it under the shower and dries it, soaps it again with the sponge, rinses and dries
// it again, puts cucumber slices on her eyes and two face masks on, each rinsed off and dried;
// then the tick and the level-up popup for level 3.
#pragma once

#include <array>
#include <memory>

#include "engine/core/scene.h"
#include "game/scenes/activity/ActivityScene.h"
#include "game/scenes/activity/Rubbing.h"

class GamePlayHairWash : public ActivityScene {
public:
    // The steps in the order a touch tests them.
    enum class Step { Soap, FirstShower, HairTowel, Sponge, Cucumbers, FirstMask, SecondShower, FaceTowel, SecondMask };
    // The tasks that rub a layer of the princess up or down with a carried tool.
    enum class Rub { Soap, HairTowel, Sponge, FirstMask, FaceTowel, SecondMask };
    static constexpr size_t kStepCount = 9;
    static constexpr size_t kRubCount = 6;

    GamePlayHairWash();
    static std::shared_ptr<GamePlayHairWash> create();
    static std::shared_ptr<tulip::Scene> createScene();

private:
    template <class E>
    static size_t index(E value) {
        return static_cast<size_t>(value);
    }

    void setUpScene() override;
    void openScene() override;
    void touchBegan(tulip::Vec2 p) override;
    void touchMoved(tulip::Vec2 p) override;
    void touchEnded(tulip::Vec2 p) override;
    void touchCancelled() override;

    bool isTouched(Step step, tulip::Vec2 p) const;
    void onStepTouched(Step step);

    void pickUp(Rub rub);
    void showCarried(Rub rub);
    void rubWith(Rub rub);
    void completeRub(Rub rub);
    void afterRub(Rub rub);
    void putBack(Rub rub);

    void startShower(bool first);
    void placeCucumbers();
    void afterHairTowel();
    void afterFaceTowel();
    void finishSpa();

    // A step switched on is the move the scene waits for; one switched off waits for nothing.
    void setStep(Step step, bool on);
    ExpectedMove moveOf(Step step) const;
    void showOnPrincess(tulip::Node* skin, bool visible) const;

    std::array<bool, kStepCount> steps_{};
    std::array<bool, kRubCount> dragged_{};
    std::array<tulip::Node*, kStepCount> tools_{};
    std::array<tulip::Node*, kRubCount> carried_{};
    std::array<tulip::Vec2, kRubCount> rests_{};
    std::array<tulip::Node*, kRubCount> targets_{};
    std::array<tulip::Node*, 2> traySlices_{};
    std::array<tulip::Node*, 2> princessSlices_{};
    tulip::Node* headTowel_ = nullptr;
    Rubbing rubbing_;
    bool hairTowelUsedOnce_ = false;
    bool faceTowelUsedOnce_ = false;
};
