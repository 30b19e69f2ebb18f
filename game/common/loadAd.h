// loadAd: the base of every screen class, over the scene toolkit (Animations, on loadBanner) and
// the sound object (Music). Adds the interstitial loading screen: a branded cover over a scene
// while the host side requests and shows an interstitial ad, closed by its own timer or by the
// host's "onCloseReturn", after which the scene is scaled for the banner.
// Depends on Animations, Music, the engine's sprites, progress bar, particles and store, and the
// message bridge (NativeBridge). Every screen also keeps the move it is waiting for (MoveGuide:
// the declared move and the helping hand that shows it).
#pragma once

#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/render/particles.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "engine/ui/menu.h"
#include "game/common/Animations.h"
#include "game/common/ExpectedMove.h"
#include "game/common/MoveGuide.h"
#include "game/common/Music.h"
#include "game/promo/BridgeValue.h"

class loadAd : public Animations, public Music {
public:
    // Screens pass their class name (traced by the engine).
    explicit loadAd(std::string screenName);

    // Covers the layer with the loading screen and asks the host for an interstitial; nothing
    // when the host has no ad provider. The menu, when given, is disabled while the screen is up,
    // and no touch reaches anything under the screen.
    void loadInterAd(tulip::Node* layer, tulip::Menu* menu);
    // The host closed the interstitial.
    void onCloseReturn(tulip::Node* node, const BridgeValue& params);
    void returnFromAD(tulip::Node* node, const BridgeValue& params);

    bool isLoadingScreenUp() const { return !loadingScreen_.expired(); }

    // The move the screen waits for now (none when it waits for nothing).
    const ExpectedMove& expectedMove() const { return guide_.move(); }
    bool isHelpingHandShowing() const { return guide_.isHandShowing(); }
    // A panel of its own is up over the screen beneath: that screen's move waits, and its hand
    // stays away, until the panel goes.
    virtual bool coversScreenBelow() const { return false; }

    static constexpr int kLoadingScreenZ = 16;

protected:
    // The start of a play screen's set-up: the screen listens to touches. A screen with a physics
    // world also allows the banner, gets the edge box round the visible area (returned) and
    // follows the tilt.
    enum class Playfield { Plain, Physics };
    tulip::Node* beginSetUp(Playfield playfield);
    // The move the screen's current task waits for; the same move again keeps the hand's clock.
    void expectMove(ExpectedMove move) { guide_.expect(std::move(move)); }
    void clearExpectedMove() { guide_.clear(); }
    // A step of the task that keeps its move (an area rubbed a little cleaner).
    void noteMoveProgress() { guide_.noteProgress(); }
    // Popups declare their move for the demo but show no helping hand over themselves.
    virtual bool showsHelpingHand() const { return true; }

private:
    bool isHelpingHandBlocked() const;

    void showImage();
    static void takeEveryTouch(tulip::Node* screen);
    void scheduleByUseCase();
    void askForInterstitial();
    void endLoading();
    void removeLoadingScreen();

    std::weak_ptr<tulip::Node> coveredLayer_;
    std::weak_ptr<tulip::Menu> menu_;
    std::weak_ptr<tulip::Sprite> loadingScreen_;
    std::weak_ptr<tulip::ProgressBar> progressBar_;
    tulip::Vec2 stripPosition_;
    tulip::Vec2 textPosition_;
    tulip::Vec2 logoPosition_;
    tulip::Vec2 titlePosition_;
    MoveGuide guide_;
};

// The screen of the tree whose move counts now: the last one in drawing order (a popup over its
// scene) with a move whose nodes are there; none when no screen waits for a move.
loadAd* screenExpectingMove(tulip::Node& root);
