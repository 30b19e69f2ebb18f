// GamePlaySceneCakeDressup: the last scene of level 2. The baked cake next to the princess;
// category buttons open lists of creams, borders and candles that go on the cake, and a fourth
// button puts strawberries on it. No end: next leads to the princess spa, home to the level map,
// the camera saves a photo. Built on the dress-up pattern (DressUpScene).
#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "game/scenes/dressup/DressUpScene.h"

class GamePlaySceneCakeDressup : public DressUpScene {
public:
    GamePlaySceneCakeDressup();
    static std::shared_ptr<GamePlaySceneCakeDressup> create();
    static std::shared_ptr<tulip::Scene> createScene();

    static constexpr const char* kLayoutFile = "Cakedressup.csb";

protected:
    void setUpScene() override;
    void categoryOpened(int category) override;
    void itemTapped(int category, int item) override;
    void touchBeforeCategories(tulip::Vec2 p) override;
    bool touchBeforeItems(tulip::Vec2 p) override;

private:
    // A paging arrow of the item panel that is shown and under the point.
    bool arrowAt(tulip::Node* arrow, tulip::Vec2 p) const;

    tulip::Node* strawberryButton_ = nullptr;
    tulip::Node* strawberries_[2] = {nullptr, nullptr};
    tulip::Node* up_ = nullptr;
    tulip::Node* down_ = nullptr;
};
