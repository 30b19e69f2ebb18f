// exitMenu: what the Back key brings up on every scene. Until Back is pressed nothing shows; then
// the exit panel slides in (ExitPanel: plain, or with the rate button and two app tiles when the
// promotion is complete and the server answers), the banner hides and the scene below ignores
// touches. "yes" ends the game; "no", "rateus" and the tiles close the panel (the last two open a
// store page), and so does Back again; touches come back to the scene 0.5 s after closing.
// Scenes add it with exitMenu::createExitMenu(nullptr, this) at z-order 100.
// Depends on loadAd (touch lock, banner scale), ExitPanel, Promotion, the HTTP client, the bridge.
#pragma once

#include <memory>

#include "engine/core/events.h"
#include "engine/net/http_client.h"
#include "engine/ui/menu.h"
#include "game/common/loadAd.h"
#include "game/promo/ExitPanel.h"
#include "game/promo/TouchRelease.h"

class exitMenu : public loadAd {
public:
    // menu: disabled while the panel is open (may be none); layer: the scene that owns this menu.
    exitMenu(tulip::Menu* menu, tulip::Node* layer);
    static std::shared_ptr<exitMenu> createExitMenu(tulip::Menu* menu, tulip::Node* layer);
    static std::shared_ptr<exitMenu> create(tulip::Menu* menu, tulip::Node* layer);

    bool init() override;
    void loadDefault();
    void onHttpRequestCompleted(const tulip::HttpResponse& response);

    void onKeyReleased(tulip::KeyCode key);
    bool onTouchBegan(tulip::Touch& touch) override;

    static constexpr double kTouchReleaseSeconds = 0.5;
    static constexpr int kZOrder = 100;

private:
    void addKeyListener();
    void openPanel();
    void closePanel();
    void setMenuEnabled(bool enabled);
    void keepBannerHiddenIfNeeded();

    std::weak_ptr<tulip::Node> menu_;
    tulip::Node* layer_;
    bool onMainMenu_ = false;
    bool loading_ = false;
    bool exitImageReady_ = false;
    bool notReady_ = true;
    bool open_ = false;
    ExitPanel panel_;
    TouchRelease touchRelease_;
};

// True for the keys that stand for the phone's Back key.
bool isBackKey(tulip::KeyCode key);
