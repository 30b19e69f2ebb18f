// mainAd: everything promotional on the main menu. A full-screen promotion picture that slides
// in at start and opens its store page, a new-apps thumbnail cycling through four app icons
// (0.7 s each) that opens the app shown, the privacy button with its policy panel, and the main
// menu's exit panel behind the Back key. What comes in at start follows the two switches of the
// promotion configuration and which pictures finished downloading; without a configuration the
// policy panel comes in. The privacy-policy address is the stored string "privacyPolicyUrl"
// (the studio's page when unset or not a web address).
// Depends on loadAd (touch lock), ExitPanel, TouchRelease, Promotion, the HTTP client, the bridge.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/events.h"
#include "engine/layout/timeline.h"
#include "engine/net/http_client.h"
#include "engine/render/sprite.h"
#include "engine/ui/menu.h"
#include "game/common/loadAd.h"
#include "game/promo/ExitPanel.h"
#include "game/promo/TouchRelease.h"

class mainAd : public loadAd {
public:
    mainAd(tulip::Menu* menu, tulip::Node* layer);
    static std::shared_ptr<mainAd> createmainAd(tulip::Menu* menu, tulip::Node* layer);
    static std::shared_ptr<mainAd> create(tulip::Menu* menu, tulip::Node* layer);

    bool init() override;
    void loadDefault();
    void loadDefault2();
    void animateNewApps();
    void onHttpRequestCompleted(const tulip::HttpResponse& response);   // configuration
    void onHttpRequestCompleted2(const tulip::HttpResponse& response);  // exit text

    bool onTouchBegan(tulip::Touch& touch) override;
    // The promotion picture, the policy panel or the exit panel is up.
    bool coversScreenBelow() const override;
    void onKeyReleased(tulip::KeyCode key);

    static std::string privacyPolicyAddress();

    static constexpr const char* kFile = "mainAd.csb";
    static constexpr const char* kPrivacyPolicyKey = "privacyPolicyUrl";
    static constexpr const char* kDefaultPrivacyPolicy = "https://www.brisklumen.com/privacy-policy";
    static constexpr int kTileSize = 150;
    static constexpr double kTileSeconds = 0.7;
    static constexpr int kOpaqueEnough = 251;
    static constexpr int kZOrder = 30;

private:
    tulip::Node* child(tulip::Node* parent, const char* name);
    void showTile(int index);
    void after(double seconds, std::function<void()> step);
    void startPicture();

    // Steps shared by the handlers.
    void lockTouches();
    void releaseTouches(double seconds, std::function<void()> then = {});
    void setMenuEnabled(bool enabled);
    void applyPrivacyRule();
    void closePicture(bool openStore);
    void closePolicy();
    void openExitPanel();
    void closeExitPanel();
    void addKeyListener();
    bool handleOverlayTouch(tulip::Vec2 world);
    void handleExitTouch(tulip::Vec2 world);
    bool pictureIsUp() const;
    // The policy panel comes: its OK is the move the menu now waits for.
    void notePolicyUp();

    std::weak_ptr<tulip::Node> menu_;
    tulip::Node* layer_;
    tulip::Node* root_ = nullptr;
    std::shared_ptr<tulip::Timeline> timeline_;
    tulip::Sprite* picture_ = nullptr;
    tulip::Node* pictureClose_ = nullptr;
    tulip::Sprite* thumbnail_ = nullptr;
    tulip::Node* thumbnailBadge_ = nullptr;
    tulip::Node* privacyButton_ = nullptr;
    tulip::Node* policy_ = nullptr;
    tulip::Node* policyClose_ = nullptr;
    tulip::Node* policyLink_ = nullptr;
    tulip::Node* policyOk_ = nullptr;

    bool onMainMenu_ = false;
    bool exitImageReady_ = false;
    bool pictureReady_ = false;
    bool thumbnailReady_ = false;
    bool switch1_ = false;
    bool switch2_ = false;
    bool policyShown_ = false;
    bool exitOpen_ = false;
    bool noConfigYet_ = true;
    bool policyClosedOnce_ = false;
    int tileIndex_ = 0;
    std::array<std::string, 4> apps_;
    std::string pictureStoreId_;
    ExitPanel panel_;
    TouchRelease touchRelease_;
};
