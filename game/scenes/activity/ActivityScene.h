// ActivityScene: the shell every activity scene (shopping, cake, spa, party, ...) is built on.
// It owns the edge box, the tilt parallax of the layout, the next and home buttons, the sound
// button, the finger sparkle, the celebration burst, the princess's (and pony's) eyes following
// the finger, the praise voice, the black band above the design area, the exit menu, the
// interstitial of scenes that open a level, the dragging rules, the task-done celebration and
// the two scene endings (moving on; tick and level-up popup).
// A scene declares the move each task waits for as it opens the task (expectMove: tap, drag, rub;
// expectNext once the level's own part is done); the frame clears it when a carried item is
// accepted, when the scene leaves and when the tick and level-up popup come.
// A scene states its content in a SceneLook and overrides the hooks below; it never repeats the shell.
// Depends on loadAd, CharacterRig, EyeLenses, PraiseVoice, the screen table and the engine's
// layouts, particles and events. Knows nothing of any one scene's items.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/events.h"
#include "engine/core/geometry.h"
#include "engine/layout/timeline.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "game/common/CharacterRig.h"
#include "game/common/EyeLenses.h"
#include "game/common/TiltParallax.h"
#include "game/common/GameConstants.h"
#include "game/common/loadAd.h"

// When the praise voice starts.
enum class PraiseStart { AtSetUp, AfterTransition };

// What an item does when it is released outside its target: keep its dragged flag (a later
// movement of any touch carries it again) and bob back, or drop the flag and bob as at the start.
enum class ReleaseRule { KeepDragging, StopDragging };

// A character the scene creates from its rig file and adds to the layer itself (instead of a
// layout child): where it stands, its scale and z-order.
struct Standing {
    tulip::Vec2 position;
    float scale = 1;
    int z = 0;
};

// Where a created character comes for a look and goes back to, and how long each walk takes.
struct Visit {
    tulip::Vec2 point;
    tulip::Vec2 offStage;
    double inSeconds = 1;
    double outSeconds = 1;
};

// What one activity scene gives the shell, beside its hooks: its layout, where the buttons stand,
// its characters. Written with designated initializers; a field left out keeps the default here.
struct SceneLook {
    const char* layoutFile = nullptr;
    tulip::Vec2 nextButton{170, 60};
    tulip::Vec2 homeButton{70, 60};
    tulip::Vec2 soundButton{900, 60};
    PraiseStart praise = PraiseStart::AtSetUp;
    // The layout timeline waits on frame 0, paused, until the scene plays an animation; false: it
    // plays from the start.
    bool pauseLayoutTimeline = true;
    int layoutZ = 0;
    // The princess is the layout child "girl"; no loop: no princess.
    std::optional<IdleLoop> princessLoop = IdleLoop::PrincessLong;
    // The pony is a layout child of this name; none: no pony.
    const char* ponyChild = nullptr;
    IdleLoop ponyLoop = IdleLoop::PonyWithJump;
    // Characters created from their rig files at set-up instead (the pony is added first); their
    // eyes do not follow the finger and their idle loops start createdLoopDelay seconds after
    // set-up, where layout children start theirs when the scene is entered. A created pony needs
    // no ponyChild.
    std::optional<Standing> createdPrincess{};
    std::optional<Standing> createdPony{};
    double createdLoopDelay = 0;
    Visit visit{};
    float lensFactor = 2.0f;
    // The hint hand, shown while an item is carried; none: the scene has no hint hand.
    const char* hintHand = "handPointing";
    ReleaseRule release = ReleaseRule::KeepDragging;
};

// An item the player carries to a target.
struct Draggable {
    tulip::Node* node = nullptr;
    tulip::Vec2 home;
    bool enabled = false;
    bool dragged = false;
};

class ActivityScene : public loadAd {
public:
    ActivityScene(std::string screenName, SceneLook look);

    bool init() final;
    void onEnter() final;
    void onEnterTransitionDidFinish() final;

    bool onTouchBegan(tulip::Touch& touch) override;
    void onTouchMoved(tulip::Touch& touch) override;
    void onTouchEnded(tulip::Touch& touch) override;
    void onTouchCancelled(tulip::Touch& touch) override;
    void onAcceleration(const tulip::Acceleration& acceleration) override;

    static constexpr const char* kCompletionSound = "sounds/completion.mp3";
    static constexpr const char* kSparkleFile = "particles/tinyExp.plist";
    static constexpr const char* kBurstFile = "particles/explosion.plist";
    static constexpr tulip::Vec2 kCentre{480, 320};
    static constexpr int kLayoutZ = 0;
    static constexpr int kButtonZ = 2;
    static constexpr int kParticleZ = 6;
    static constexpr int kTickZ = 20;
    static constexpr int kLevelUpZ = 20;
    static constexpr int kExitMenuZ = 100;

    tulip::Node* layout() const { return layout_.get(); }
    tulip::Timeline* layoutTimeline() const { return layoutTimeline_.get(); }
    const CharacterRig& princess() const { return princess_; }
    const CharacterRig& pony() const { return pony_; }
    tulip::Node* hintHand() const { return hintHand_; }
    tulip::ParticleSystem* burst() const { return burst_.get(); }

protected:
    // --- hooks, in the order the shell calls them
    // Set-up: look up the items, load popups (the layout and the characters are there).
    virtual void setUpScene() {}
    // Entering, after the layout root is added and before the idle loops start.
    virtual void enterScene() {}
    // After the entering transition: the opening (voice, first item enabled).
    virtual void openScene() = 0;
    // Touches in layer space, after the shell's common part.
    virtual void touchBegan(tulip::Vec2) {}
    virtual void touchMoved(tulip::Vec2) {}
    virtual void touchEnded(tulip::Vec2) {}
    // After the touch-ended part of a cancelled touch.
    virtual void touchCancelled() {}
    // The next or home button leaves for the screen: effects are stopped, the selection sound
    // comes next.
    virtual void leaving(const std::string&) {}

    // --- the scene's tools
    // A named child anywhere in the layout; a missing one is reported.
    tulip::Node* layoutChild(const std::string& name) const;
    // One named layout animation, once.
    void playLayoutAnimation(const std::string& name) const;
    // A layout child runs the timeline of its own file, looping the animation (ambient bubbles).
    void loopChildTimeline(const std::string& child, const std::string& file, const std::string& animation) const;
    // A point of the layer in the layout's space (the two differ while the tilt shifts the layout).
    tulip::Vec2 toLayout(tulip::Vec2 p) const;
    // The node's box in the layout's space, wherever it hangs below the layout: a layout child or
    // a skin deep in a rig, where the rig's bones move it away from its own bounding box.
    tulip::Rect layoutBox(const tulip::Node* node) const;
    // Runs the steps (waits and calls) one after another on the layer.
    void runSteps(std::vector<tulip::ActionPtr> steps);
    // The start bob (0, 7, 0.3) and the return bob (0, 5, 0.2).
    static void startBob(tulip::Node* node);
    static void returnBob(tulip::Node* node);
    void showHintHand(bool visible) const;
    // The level's own part is done: the next arrow leads on.
    void expectNext();

    // Dragging rules. pickUp: a touch at p on the enabled item plays the selection sound, shows
    // the hint hand, stops the item's bob and marks it dragged (true when it did).
    bool pickUp(Draggable& item, tulip::Vec2 p);
    // A dragged item follows the finger; true when its box then meets the target's box.
    static bool carry(Draggable& item, tulip::Vec2 p, const tulip::Rect& target);
    // Accepting a carried item: the hint hand goes, both flags clear and the item hides.
    void accept(Draggable& item);
    // Releasing a dragged item outside its target: home, bob, hint hand hidden; the flag
    // stays set or clears by the look's release rule.
    void release(Draggable& item) const;

    // A task is done: every effect stops (also a looping tool sound), the completion sound
    // plays and the burst goes off at the centre.
    void celebrate();
    // A task is done while other sounds go on: the completion sound and the burst.
    void complete();
    // The celebration burst alone, at the centre.
    void fireBurst();
    // A created character walks to the look's visit point, or back off stage.
    void walkIn(const CharacterRig& rig) const;
    void walkOut(const CharacterRig& rig) const;
    // A created character's visit, as one step of a sequence: it walks in, stays `stay` seconds,
    // walks out, and then `after` runs (the next task opens).
    tulip::ActionPtr visit(const CharacterRig& rig, double stay, std::function<void()> after) const;
    // The same visit starting now.
    void visitNow(const CharacterRig& rig, double stay, std::function<void()> after);
    // The scene moves on by itself to the next scene of its level (the level table), with the
    // selection sound.
    void moveOnToNextScene();
    // The same without a sound of its own (scenes whose last call-back has its voice line).
    void moveOnQuietlyToNextScene();
    // The tick and the level-up popup: the celebration, the tick layout playing "tickAnim" at
    // the position, and popupDelay seconds later the popup for the scene's level.
    void endWithLevelUp(const std::string& tickFile, tulip::Vec2 tickPosition, double popupDelay);
    // The same without the celebration, for scenes that celebrate earlier; the tick at tickZ.
    void showTickThenLevelUp(const std::string& tickFile, tulip::Vec2 tickPosition, double popupDelay,
                             int tickZ = kTickZ);

private:
    void createButtons();
    void loadLayout();
    void attachCharacters();
    void createCharacters();
    bool hasPony() const { return look_.ponyChild || look_.createdPony; }
    // The idle loops of the created characters, or of the layout children.
    void startIdleLoops(bool created);
    void addParticles();
    void addExitMenu();
    // The next and home buttons: leave for the named screen, unless no such screen exists.
    void leaveFor(const std::string& screen);
    // Whether the scene can move on to the named screen (logged when it cannot).
    bool canMoveOnTo(const std::string& screen);
    void showLevelUp(int level);

    SceneLook look_;
    tulip::Node* edgeBox_ = nullptr;
    std::shared_ptr<tulip::Sprite> nextButton_;
    std::shared_ptr<tulip::Sprite> homeButton_;
    std::shared_ptr<tulip::ParticleSystem> sparkle_;
    std::shared_ptr<tulip::ParticleSystem> burst_;
    std::shared_ptr<tulip::Node> layout_;
    std::shared_ptr<tulip::Timeline> layoutTimeline_;
    CharacterRig princess_;
    CharacterRig pony_;
    EyeLenses lenses_;
    tulip::Node* hintHand_ = nullptr;
    // The scene's timed steps go on during the fade out; once it is leaving they must not start
    // a second scene change or put up the level-up popup.
    bool leaving_ = false;
};
