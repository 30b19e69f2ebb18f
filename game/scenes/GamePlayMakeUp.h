// GamePlayMakeUp: level 4. The princess speaks from a popup, then the player taps the tweezers
// (her eyebrows are plucked) and the powder puff (her face is powdered); after that the make-up
// panel opens: eye lenses, eye shadow, cheek colour and lipstick. A lens colour goes on at once;
// the other three are chosen in the panel and then painted on by dragging the brush or the
// lipstick over her face until the colour is full. No end: next leads to the princess dress-up,
// home to the level map, the camera saves a photo. Built on the dress-up pattern (DressUpScene).
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/core/scene.h"
#include "engine/layout/timeline.h"
#include "game/common/SpeechPopup.h"
#include "game/scenes/dressup/DressUpScene.h"

class GamePlayMakeUp : public DressUpScene {
public:
    GamePlayMakeUp();
    static std::shared_ptr<GamePlayMakeUp> create();
    static std::shared_ptr<tulip::Scene> createScene();

    static constexpr const char* kLayoutFile = "GamePlayMakeUp.csb";
    static constexpr const char* kPopupFile = "GirlMakeUpPopUp.csb";
    static constexpr const char* kPluckerFile = "pluckerAnim.csb";

    // The categories, in the order of their buttons.
    enum Category { kLens = 0, kEyeShadow = 1, kCheeks = 2, kLips = 3 };

protected:
    void setUpScene() override;
    void sceneEntered() override;
    void categoryOpened(int category) override;
    void itemTapped(int category, int item) override;
    void touchBeforeCategories(tulip::Vec2 p) override;
    bool offersItems() const override { return gridsEnabled_; }
    void touchAfterItems(tulip::Vec2 p) override;
    void touchMovedTo(tulip::Vec2 p) override;
    void touchReleased() override;

private:
    struct Paint;
    static const Paint* paintOf(int category);

    void startPlucking();
    void startPowdering();
    void enableGrids();
    // Item n of a painted colour was put on: its tool comes to the face and pulses, the colour
    // starts clear; half a second later it counts as chosen.
    void prepare(const Paint& paint, int item);
    void startPainting(const Paint& paint);
    // One accepted stroke over the face.
    void stroke(const Paint& paint);
    void finishPainting(const Paint& paint);
    void placeTools(tulip::Vec2 brush, tulip::Vec2 lipStick) const;
    void pulse(tulip::Node* tool) const;
    void showHands(bool first, bool second) const;
    tulip::Node* toolOf(const Paint& paint) const;

    SpeechPopup popup_;
    tulip::Node* pluckerButton_ = nullptr;
    tulip::Node* powderButton_ = nullptr;
    tulip::Node* plucker_ = nullptr;
    std::shared_ptr<tulip::Timeline> pluckerTimeline_;
    tulip::Node* brush_ = nullptr;
    tulip::Node* lipStick_ = nullptr;
    tulip::Node* face_ = nullptr;
    std::array<tulip::Node*, 2> hands_{};
    tulip::Node* secondLip_ = nullptr;
    tulip::Node* bareLips_ = nullptr;
    bool pluckerStep_ = false;
    bool powderStep_ = false;
    bool gridsEnabled_ = false;
    // Per category (the lens never waits for painting).
    std::array<bool, 4> chosen_{};
    std::optional<Category> painting_;
};
