// DressUpScene: the pattern the dress-up scenes share. A layout with a panel of category buttons
// and an item panel of thumbnails; a tap on a category fills the item panel with that category's
// thumbnails (the panel stays open when another category is tapped), a tap on a thumbnail puts
// the item's full picture on the category's target and closes the panel. Around it: the next
// and home buttons, the camera that saves a screenshot, the finger sparkle, the princess with her
// idle loop and eyes that follow the finger (and the pony's, when the scene has her), the praise
// voice and the black band.
// The pattern declares the dressing moves itself: the first category not dressed yet, then a
// thumbnail of its list, and once every category is dressed the next arrow (or the camera).
// A scene states its values in a DressUpLook and its sounds in the hooks; it never repeats this.
// Depends on loadAd, CharacterRig, EyeLenses, PraiseVoice, CameraButton, ItemGrid, the screen table and the
// engine's layouts, particles and events. Plain scenes: no physics, no tilt.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/geometry.h"
#include "engine/layout/timeline.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "game/common/CharacterRig.h"
#include "game/common/EyeLenses.h"
#include "game/common/GameConstants.h"
#include "game/common/loadAd.h"
#include "game/scenes/CameraButton.h"
#include "game/scenes/dressup/ItemGrid.h"

// Where a category's item goes: a skin on the princess or pony rig, or a sprite of the layout.
enum class TargetKind { PrincessSkin, PonySkin, LayoutChild };

struct DressUpCategory {
    const char* button;  // child of the left panel
    const char* folder;  // ends in "/"; item n is folder + n + ".png", its thumbnail folder + "small/" + n + ".png"
    const char* target;  // bone path under the princess or pony, or a layout child's name
};

// The values one dress-up scene gives the pattern.
struct DressUpLook {
    const char* layoutFile = nullptr;
    const char* leftPanel = "grid_Left";
    const char* itemPanel = "grid";
    std::vector<DressUpCategory> categories{};
    TargetKind targets = TargetKind::PrincessSkin;
    int rows = 1;
    // One point per column inside the item panel, used by every category and row.
    std::vector<tulip::Vec2> columns{};
    tulip::Vec2 soundButton{900, 60};
    tulip::Vec2 nextButton{800, 60};
    tulip::Vec2 homeButton{700, 60};
    tulip::Vec2 cameraButton{170, 570};
    // The next and home buttons play the selection sound.
    bool buttonsClick = true;
    // The celebration burst that goes off when an item is put on.
    bool burst = true;
    // A looped layout animation; none: the layout's timeline runs and never plays.
    const char* layoutLoop = nullptr;
    IdleLoop princessLoop = IdleLoop::PrincessLong;
    // The pony's rig among the layout's children; none: the scene has no pony.
    const char* ponyChild = nullptr;
    IdleLoop ponyLoop = IdleLoop::PonyWithoutJump;
    float lensFactor = 2.0f;
    // Said once the scene is in, after every effect has stopped.
    const char* startLine = nullptr;
    // The praise voice waits for the entering transition to end instead of starting at set-up.
    bool praiseAfterEntering = false;
};

class DressUpScene : public loadAd {
public:
    DressUpScene(std::string screenName, DressUpLook look);

    bool init() final;
    void onEnterTransitionDidFinish() final;

    bool onTouchBegan(tulip::Touch& touch) override;
    void onTouchMoved(tulip::Touch& touch) override;
    void onTouchEnded(tulip::Touch& touch) override;
    void onTouchCancelled(tulip::Touch& touch) override;

    // Opens the item list of the current category (the caller shows the panel).
    void gridFun();
    // Hides every thumbnail and the item panel.
    void gridFunOut();
    // Clears the active flags of the category buttons.
    void resetActiveBtns();
    // Completion of the camera's capture: on success the photo goes to the gallery and the
    // camera comes back; after a failure it stays hidden.
    virtual void onScreenShot(bool succeeded);

    int currentCategory() const { return grid_.category(); }
    int currentRow() const { return grid_.row(); }
    int columnCount() const { return grid_.columns(); }
    tulip::Sprite* thumbnail(int category, int row, int column) const { return grid_.thumbnail(category, row, column); }
    tulip::Node* target(int category) const { return targets_.at(category); }
    tulip::Node* itemPanel() const { return grid_.panel(); }
    tulip::Node* layout() const { return layout_.get(); }

    static constexpr const char* kCompletionSound = "sounds/completion.mp3";
    static constexpr tulip::Vec2 kCentre{480, 320};
    static constexpr int kLayoutZ = 0;
    static constexpr int kButtonZ = 2;
    static constexpr int kPanelZ = 2;
    static constexpr int kParticleZ = 6;
    static constexpr int kExitMenuZ = 100;

protected:
    // --- hooks
    // Set-up, after the targets are found: the scene's own look-ups.
    virtual void setUpScene() {}
    // A category button opened its list (gridFun has run).
    virtual void categoryOpened(int category) = 0;
    // A thumbnail was tapped; the scene puts the item on (putOn) with its own sounds. The panel
    // closes afterwards.
    virtual void itemTapped(int category, int item) = 0;
    // Touch tests of the scene that come before the category buttons; processing goes on.
    virtual void touchBeforeCategories(tulip::Vec2) {}
    // Touch tests between the category buttons and the items; true ends the touch (not tracked).
    virtual bool touchBeforeItems(tulip::Vec2) { return false; }
    // The camera was tapped: it is hidden and the capture is asked for, which takes the next drawn
    // frame; the scene hides what else must not be on the photo.
    virtual void hideForPhoto() {}
    // False while the scene's own tasks come first: the category buttons and the items (and
    // touchBeforeItems) are passed over.
    virtual bool offersItems() const { return true; }
    // Touch tests after the items, for every touch that gets past the category buttons.
    virtual void touchAfterItems(tulip::Vec2) {}
    // After the sparkle and the eyes have followed a moving touch.
    virtual void touchMovedTo(tulip::Vec2) {}
    // After the sparkle and the eyes are back at the end of a touch.
    virtual void touchReleased() {}
    // The entering transition is over (after the start line, if the scene has one).
    virtual void sceneEntered() {}

    // --- the scene's tools
    // The dressing move that comes now (for scenes whose own tasks come first, once they are done).
    void expectDressing();
    // Shows the category's target with the item's full picture.
    void putOn(int category, int item) const;
    void fireBurst() const;
    // Plays a named animation of the layout's timeline.
    void playLayoutAnimation(const std::string& name, bool loop) const;
    // Pages the item list to the row (wrapping) and opens it again.
    void showRow(int row);
    int rowCount() const { return look_.rows; }
    // A named child anywhere in the layout; a missing one is reported.
    tulip::Node* layoutChild(const std::string& name) const;
    const DressUpLook& look() const { return look_; }
    const CharacterRig& princess() const { return princess_; }
    const CharacterRig& pony() const { return pony_; }
    tulip::Sprite* homeButton() const { return homeButton_.get(); }
    tulip::Sprite* cameraButton() const { return camera_.sprite(); }

private:
    void createButtons();
    void addParticles();
    void loadLayout();
    void attachPrincess();
    void attachPony();
    void findCategoryButtons();
    void createThumbnails();
    void findTargets();
    void leaveFor(const std::string& screen);
    // The category button under the point, or -1.
    int categoryAt(tulip::Vec2 p) const;

    DressUpLook look_;
    std::shared_ptr<tulip::Sprite> nextButton_;
    CameraButton camera_;
    std::shared_ptr<tulip::Sprite> homeButton_;
    std::shared_ptr<tulip::ParticleSystem> sparkle_;
    std::shared_ptr<tulip::ParticleSystem> burst_;
    EyeLenses lenses_;
    CharacterRig princess_;
    CharacterRig pony_;
    std::shared_ptr<tulip::Node> layout_;
    std::shared_ptr<tulip::Timeline> layoutTimeline_;
    std::vector<tulip::Node*> categoryButtons_;
    tulip::Node* leftPanel_ = nullptr;
    ItemGrid grid_;
    std::vector<tulip::Node*> targets_;
    std::vector<bool> activeButtons_;
    std::vector<bool> dressed_;
};
