// GamePlayCard: the invitation card of level 1. The princess at her table makes a birthday card:
// a sheet is brought in, measured with the ruler, a line is drawn, the card is cut out and glued,
// a red card, a border and a title go on, the pen writes the invitation line by line while she
// reads it out, and at last the player sticks stickers from a panel on it. The tools stand in a
// column at the left edge (the second column comes in after the glue); each is enabled in turn,
// bobs while it waits and is tapped or dragged onto the paper.
// Built on the activity frame; the sticker panel is the dress-up pattern's item grid.
#pragma once

#include <array>
#include <memory>

#include "engine/core/scene.h"
#include "engine/render/progress_bar.h"
#include "game/common/SpeechPopup.h"
#include "game/scenes/CameraButton.h"
#include "game/scenes/activity/ActivityScene.h"
#include "game/scenes/dressup/ItemGrid.h"

class GamePlayCard : public ActivityScene {
public:
    // The tools in the order they are enabled: "b0" to "b4", then "sb0" to "sb3".
    enum class Tool { Paper, Ruler, Pencil, Scissors, Glue, RedCard, Border, Title, Pen };
    static constexpr size_t kToolCount = 9;
    static constexpr size_t kLineCount = 5;
    static constexpr const char* kLayoutFile = "GamePlayFrontTable.csb";

    GamePlayCard();
    static std::shared_ptr<GamePlayCard> create();
    static std::shared_ptr<tulip::Scene> createScene();

    bool onTouchBegan(tulip::Touch& touch) override;

    // Opens the sticker list of the current row (the caller shows the panel).
    void gridFun();
    // Hides every sticker thumbnail and the panel.
    void gridFunOut();
    // Completion of the camera's capture: on success the photo goes to the gallery and the
    // camera comes back; after a failure it stays hidden.
    void onScreenShot(bool succeeded);

    bool isToolEnabled(Tool tool) const { return tools_[index(tool)].enabled; }
    bool stickersEnabled() const { return stickers_; }

private:
    static size_t index(Tool tool) { return static_cast<size_t>(tool); }

    void setUpScene() override;
    void enterScene() override;
    void openScene() override;
    tulip::Vec2 popupPlace() const;
    void touchBegan(tulip::Vec2 p) override;
    void touchMoved(tulip::Vec2 p) override;
    void touchEnded(tulip::Vec2 p) override;

    void addTextLines();
    void tapTool(Tool tool);
    void acceptTool(Tool tool);
    std::vector<tulip::ActionPtr> afterTool(Tool tool);
    std::vector<tulip::ActionPtr> writing();
    void writeLine(size_t line, double seconds, bool rubLoops);
    // A tool that did its job is back at its rest position and shown.
    void putBack(Tool tool);
    // The next tool waits for the player: its step is set and it bobs.
    void enable(Tool tool);
    // The completion sound and the burst, without silencing what plays.
    void cheer();
    // The sticker step; true when the touch hit the sticker button or a paging arrow.
    bool touchStickers(tulip::Vec2 p);
    void stickSticker(int sticker);

    CameraButton camera_;
    SpeechPopup popup_;
    std::array<Draggable, kToolCount> tools_{};
    std::array<std::shared_ptr<tulip::ProgressBar>, kLineCount> lines_{};
    tulip::Node* paper_ = nullptr;
    tulip::Node* redCard_ = nullptr;
    tulip::Node* border_ = nullptr;
    tulip::Node* writingHand_ = nullptr;
    tulip::Node* stickerButton_ = nullptr;
    tulip::Node* up_ = nullptr;
    tulip::Node* down_ = nullptr;
    tulip::Sprite* addon_ = nullptr;
    ItemGrid grid_;
    bool stickers_ = false;
    // The touch under way hit the sticker button or an arrow, so it is not tracked.
    bool untracked_ = false;
};
