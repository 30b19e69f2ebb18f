// GamePlayPonyClean: the pony's dirty, broken house, level 8. Five tools on the right clean the
// house (a basket dragged down, a web cleaner and a floor brush rubbed over the webs and the
// floor dust, the horse waste tapped into its box, a sponge over four dust spots); then the door
// close-up (magnifier, hinge, nail, hammer, sponge) and the roof close-up (tiles, nails, hammer,
// basket, four pieces of rubbish tapped into the basket, a brush that colours the roof). The
// princess and the pony walk in between tasks; the tick and the level-up popup end the level.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "game/common/SpeechPopup.h"
#include "game/scenes/activity/ActivityScene.h"
#include "game/scenes/activity/Rubbing.h"

class GamePlayPonyClean : public ActivityScene {
public:
    // The tasks in the order they open; exactly one is open at a time, none between tasks.
    enum class Task {
        Basket, WebCleaner, Waste, FloorBrush, Sponge,
        DoorMagnifier, DoorHinge, DoorNail, DoorHammer, DoorSponge,
        RoofTiles, RoofNails, RoofHammer, RoofBasket, Can1, Can2, Nail1, Nail2, RoofBrush,
    };
    static constexpr size_t kTaskCount = 19;
    // Where a task's nodes live: the house layout, the door close-up or the roof close-up.
    enum class Part { House, Door, Roof };

    GamePlayPonyClean();
    static std::shared_ptr<GamePlayPonyClean> create();
    static std::shared_ptr<tulip::Scene> createScene();

private:
    void setUpScene() override;
    void enterScene() override;
    void openScene() override;
    void touchBegan(tulip::Vec2 p) override;
    void touchMoved(tulip::Vec2 p) override;
    void touchEnded(tulip::Vec2 p) override;
    void leaving(const std::string& screen) override;

    tulip::Node* partNode(Part part) const;
    // The node at a path below the part; a missing one is reported.
    tulip::Node* find(Part part, const std::string& path) const;
    void show(Part part, const char* name, bool visible) const;
    tulip::Node* taskNode(Task task) const { return taskNodes_[static_cast<size_t>(task)]; }
    bool isHit(Task task, tulip::Vec2 p) const;
    void playAnimation(Part part, const char* animation) const;

    ExpectedMove moveOf(Task task) const;
    void openTaskNow(Task task);
    void sendAway(tulip::Node* node) const;

    void pickUp(Task task);
    void release(Task task);
    void stillLayers(Task task);
    void tap(Task task);
    // The timed continuation of a tapped task; none: done at once, the next task opens.
    std::vector<tulip::ActionPtr> afterTap(Task task);

    // Rubbing: the tool hides and its rubbing node follows the finger. The rub counter advances
    // on each move that touches the target (for the sponges on every move) and the tool's rub
    // sound plays at every 30.
    tulip::Node* rubAt(Task task, tulip::Vec2 p);
    void countRub(Task task);
    void rubGate(Task task, tulip::Vec2 p);
    void rubSpots(Task task, tulip::Vec2 p);
    void paintRoof(tulip::Vec2 p);
    void putToolAway(Task task);

    void dropBasket();
    void finishWebs();
    void finishFloor();
    void finishHouseSponge();
    void openDoorCloseUp();
    void finishDoorSponge();
    void finishRoof();

    SpeechPopup popup_;
    tulip::Node* door_ = nullptr;
    tulip::Node* roof_ = nullptr;
    std::shared_ptr<tulip::Timeline> doorTimeline_;
    std::shared_ptr<tulip::Timeline> roofTimeline_;
    std::array<tulip::Node*, kTaskCount> taskNodes_{};
    // Where each task's node stood in the layout when its task opened.
    std::array<tulip::Vec2, kTaskCount> homes_{};
    std::optional<Task> open_;
    bool carrying_ = false;
    Rubbing rubbing_;
    // Where the bobbing dust spots rest while a sponge is carried.
    std::array<tulip::Vec2, 4> spotRest_{};
};
