// GamePlayPonyHairWash: level 9, the pony's spa. After the pony asks for a royal spa the player
// pours shampoo on her, brings her flower petals, soaps her body with the sponge, showers and
// dries her, lays a cucumber slice on her eye, paints a green face mask on, showers and dries her
// face, paints a pink mask on, and showers and dries her face once more. Rubbing tasks are the
// opacity of layers on the pony's rig. The scene ends with its tick and the level-up popup for
// level 9.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/core/scene.h"
#include "game/common/SpeechPopup.h"
#include "game/scenes/activity/ActivityScene.h"
#include "game/scenes/activity/Rubbing.h"

class GamePlayPonyHairWash : public ActivityScene {
public:

    // The tasks; the face shower and the face towel come twice (after the green and the pink mask).
    enum class Task { Shampoo, Flower, Sponge, BodyShower, BodyTowel, Cucumber, GreenMask, FaceShower, FaceTowel, PinkMask };
    static constexpr size_t kTaskCount = 10;

    GamePlayPonyHairWash();
    static std::shared_ptr<GamePlayPonyHairWash> create();
    static std::shared_ptr<tulip::Scene> createScene();

    // The open task; none while a task's steps run.
    std::optional<Task> openTask() const { return openTask_; }
    bool isCarried(Task task) const { return carried_[index(task)]; }

private:
    static constexpr size_t index(Task task) { return static_cast<size_t>(task); }

    void setUpScene() override;
    void openScene() override;
    void touchBegan(tulip::Vec2 p) override;
    void touchMoved(tulip::Vec2 p) override;
    void touchEnded(tulip::Vec2 p) override;
    void touchCancelled() override;

    // The touch is on the task's tool (either cucumber slice for the cucumber).
    bool touchesTool(Task task, tulip::Vec2 p) const;
    void pickUp(Task task);
    void tapShower(Task task);
    void tapCucumber();
    // A carried tool's contact with its target (dropped, accepted or rubbed once).
    void contact(Task task);
    void rub(Task task);
    void finishRub(Task task);
    void release(Task task);
    // The node touched to start the task (a button, not the brush or the working towel), the
    // node that follows the finger and the box it must meet.
    tulip::Node* toolOf(Task task) const;
    tulip::Node* carriedNode(Task task) const;
    // The layer on the pony that a rubbing task rubs on or off.
    tulip::Node* rubbedLayer(Task task) const;
    tulip::Rect targetBox(Task task) const;
    ExpectedMove moveOf(Task task) const;

    // The task opens and its tool bobs (dy, seconds each way).
    void open(Task task, float dy = 7, float seconds = 0.3f);
    void showNode(tulip::Node* node, bool visible) const;
    void showHand2(bool visible) const { showNode(hand2_, visible); }
    void ending();

    SpeechPopup popup_;
    // Where each task's tool stands in the layout.
    std::array<tulip::Vec2, kTaskCount> homes_{};
    tulip::Node* pony_ = nullptr;
    tulip::Node* bodyBubbles_ = nullptr;
    tulip::Node* bodyDrops_ = nullptr;
    tulip::Node* greenMask_ = nullptr;
    tulip::Node* pinkMask_ = nullptr;
    tulip::Node* faceDrops_ = nullptr;
    tulip::Node* cucumberOnEye_ = nullptr;
    tulip::Node* mask1_ = nullptr;
    tulip::Node* mask2_ = nullptr;
    tulip::Node* brush1_ = nullptr;
    tulip::Node* brush2_ = nullptr;
    tulip::Node* shampoo_ = nullptr;
    tulip::Node* flower_ = nullptr;
    tulip::Node* sponge_ = nullptr;
    tulip::Node* shower_ = nullptr;
    tulip::Node* towel_ = nullptr;
    tulip::Node* towelWorking_ = nullptr;
    tulip::Node* cucumber1_ = nullptr;
    tulip::Node* cucumber2_ = nullptr;
    tulip::Node* faceRect_ = nullptr;
    tulip::Node* hand2_ = nullptr;
    std::array<bool, kTaskCount> carried_{};
    std::optional<Task> openTask_;
    bool faceTowelDone_ = false;
    Rubbing rubbing_;
};
