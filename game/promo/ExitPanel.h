// ExitPanel: the "leave the game?" panel behind the Back key, shared by the exit menu of every
// scene and the main-menu overlay. Either the plain panel ("exitMenu.csb": "yes" and "no") or the
// promotion panel ("exitMenuLand.csb": also "rateus" and two app tiles cut from the downloaded
// icon sheet, one row of it drawn at random each time it opens). Both lie off-screen until
// "exitIn" plays. Knows which button a touch is on and which store page a button opens; the
// owners decide what happens (touch lock, banner, quitting).
// Depends on the layout loader, sprites, the stored promotion settings and PromotionConfig.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/node.h"
#include "engine/layout/timeline.h"
#include "engine/render/sprite.h"
#include "game/promo/PromotionConfig.h"

class ExitPanel {
public:
    enum class Button { None, No, RateUs, Tile0, Tile1, Yes };

    // The promotion the panel can show: the exit picture was complete (as the owner read it at
    // set-up), the stored exit text parses and the stored icon sheet is a usable picture.
    struct Offer {
        ExitPromotion exit;
        std::string sheetPath;
    };
    static std::optional<Offer> storedOffer(bool exitImageReady);

    // Builds the panel into the owner (root at the centre, drawn above the scene); once only.
    void buildPlain(tulip::Node* owner);
    void buildPromotion(tulip::Node* owner, const Offer& offer);
    bool isBuilt() const { return root_ != nullptr; }
    bool hasTiles() const { return tiles_[0] != nullptr; }

    // Draws the row of the icon sheet the tiles show (0: ids 0 and 1, 1: ids 2 and 3).
    void drawRow();

    void playIn();
    // From now until the next playIn the buttons do not react, though the panel is still sliding away.
    void playOut();

    // The button under a point in world space (in this order: no, rateus, tiles, yes); none while closing.
    Button buttonAt(tulip::Vec2 world) const;
    // "market://details?id=" and the id a button stands for; "" for none.
    std::string storePageOf(Button button) const;

    static constexpr const char* kPlainFile = "exitMenu.csb";
    static constexpr const char* kPromotionFile = "exitMenuLand.csb";
    static constexpr const char* kStorePage = "market://details?id=";
    static constexpr const char* kOwnGameId = "com.brisklumen.TulipMeadowTreat";
    static constexpr int kTileSide = 200;

private:
    void load(tulip::Node* owner, const char* file);
    static tulip::Node* child(tulip::Node* parent, const char* name, const char* file);
    void showRow();

    std::shared_ptr<tulip::Timeline> timeline_;
    tulip::Node* root_ = nullptr;
    tulip::Node* text_ = nullptr;
    tulip::Node* yes_ = nullptr;
    tulip::Node* no_ = nullptr;
    tulip::Node* rate_ = nullptr;
    tulip::Sprite* tiles_[2] = {nullptr, nullptr};
    ExitPromotion exit_;
    int row_ = 0;
    bool closing_ = false;
};
