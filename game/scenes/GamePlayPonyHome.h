// GamePlayPonyHome: level 7, the pony's house built on an empty plot. Six tools come one after the
// other out of the grid on the left; each, dragged into the scene, starts a block of taps: the
// digger digs three times, ten planks are tapped into place, the nails go in, the hammer strikes
// three times, the roof and nine decorations are put on and the floor is laid, which clears the
// mud. Between blocks the pony or the princess comes in from the right for a look. The scene ends
// with its tick and the level-up popup for level 7.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "game/common/SpeechPopup.h"
#include "game/scenes/activity/ActivityScene.h"

class GamePlayPonyHome : public ActivityScene {
public:
    static constexpr size_t kToolCount = 6;
    static constexpr size_t kPlankCount = 10;
    static constexpr size_t kDigCount = 3;
    static constexpr size_t kHammerCount = 3;
    // The roof, then the nine decorations.
    static constexpr size_t kDecorationCount = 10;
    static constexpr size_t kTaskCount = 33;

    // What the open task asks for: a tool dragged out of the grid, or a tap on a node.
    enum class Kind { Tool, Dig, Plank, Hammer, Decoration, Floor };
    struct Task {
        Kind kind;
        size_t index;  // which tool, dig, plank, hammer strike or decoration
    };

    GamePlayPonyHome();
    static std::shared_ptr<GamePlayPonyHome> create();
    static std::shared_ptr<tulip::Scene> createScene();

    // The tasks in the order they open.
    static const std::array<Task, kTaskCount>& tasks();
    // The open task's place in tasks(), none during the opening and the continuations.
    std::optional<size_t> openTask() const { return openTask_; }
    bool isCarried(size_t tool) const { return carried_[tool]; }

private:
    void setUpScene() override;
    void enterScene() override;
    void openScene() override;
    void touchBegan(tulip::Vec2 p) override;
    void touchMoved(tulip::Vec2 p) override;
    void touchEnded(tulip::Vec2 p) override;

    // The node tapped by a tap task (none for a tool task).
    tulip::Node* tapTarget(const Task& task) const;
    void pickUpTool(size_t tool);
    void dropTool(size_t tool);
    void onTapped(const Task& task);
    void dig(size_t index);
    void strike(size_t index);
    std::vector<tulip::ActionPtr> afterDrop(size_t tool);
    std::vector<tulip::ActionPtr> afterTap(const Task& task);

    // Opens the next task in the order; its node bobs (dy 7, or the smaller dy 5).
    void openNext(float bob = 7);
    // The plank flies to the pick-up spot, where it waits for its tap.
    void bringPlank(size_t index) const;
    void showNode(const std::string& name, bool visible) const;
    void gridBack() const;

    SpeechPopup popup_;
    tulip::Node* grid_ = nullptr;
    std::array<tulip::Node*, kToolCount> tools_{};
    std::array<tulip::Node*, kPlankCount> planks_{};
    std::array<tulip::Node*, kDecorationCount> decorations_{};
    tulip::Node* digger_ = nullptr;
    tulip::Node* hammer_ = nullptr;
    tulip::Node* floor_ = nullptr;
    // Where the layout puts each tool, plank and decoration: the tools' homes in the grid, and the
    // planks' and decorations' places in the finished house.
    std::array<tulip::Vec2, kToolCount> toolHomes_{};
    std::array<tulip::Vec2, kPlankCount> plankPlaces_{};
    std::array<tulip::Vec2, kDecorationCount> decorationPlaces_{};
    std::array<bool, kToolCount> carried_{};
    std::optional<size_t> openTask_;
    size_t nextTask_ = 0;
};
