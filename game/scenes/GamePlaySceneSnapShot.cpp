/*
 * Fits the last screenshot under a frame and lets the player store the framed result once. init
 * loads the photo before it builds the menu, because its presence decides whether the save button
 * joins, what lies behind the frame and which button is the expected move. A save press hides the
 * menu, starts a capture and returns; onScreenShot finishes the job later by asking the host to
 * keep the file and turning the expected move to the home button.
 */
#include "game/scenes/GamePlaySceneSnapShot.h"

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"
#include "game/app/MainMenu.h"
#include "game/common/GameConstants.h"
#include "game/common/ScreenScene.h"
#include "game/promo/exitMenu.h"
#include "game/scenes/Screenshot.h"

using tulip::Vec2;

namespace {

constexpr Vec2 kHomePosition{84, 220};
constexpr Vec2 kSavePosition{84, 80};
constexpr float kPulseSeconds = 0.3f;
constexpr float kPulseHigh = 1.1f;
constexpr float kPulseLow = 1.0f;

}  // namespace

std::shared_ptr<GamePlaySceneSnapShot> GamePlaySceneSnapShot::create() {
    return tulip::Node::create<GamePlaySceneSnapShot>();
}

std::shared_ptr<tulip::Scene> GamePlaySceneSnapShot::createScene() {
    return sceneWith<GamePlaySceneSnapShot>(SceneKind::Plain);
}

bool GamePlaySceneSnapShot::init() {
    if (!loadAd::init()) return false;
    // Both buttons share one handler, which tells them apart by comparing the sender with home_
    // and save_.
    auto press = [this](tulip::MenuItemImage* item) { eventHandler(item); };
    home_ = tulip::MenuItemImage::create(kHomePicture, kHomePicture, press);
    home_->setName("home");
    home_->setPosition(kHomePosition);
    scaleUpDown(home_.get(), kPulseSeconds, kPulseHigh, kPulseLow);
    save_ = tulip::MenuItemImage::create(kSavePicture, kSavePicture, press);
    save_->setName("save");
    save_->setPosition(kSavePosition);
    scaleUpDown(save_.get(), kPulseSeconds, kPulseHigh, kPulseLow);

    photo_ = loadPhoto();
    // save_ exists even without a photo, but it then stays out of the menu and cannot be pressed.
    menu_ = tulip::Menu::create({home_});
    // Without a photo there is nothing to save.
    if (photo_) menu_->addItem(save_);
    menu_->setName("buttons");
    menu_->setPosition(0, 0);
    addChild(menu_, kMenuZ);
    if (photo_) {
        photo_->setName("photo");
        addChild(photo_, kPhotoZ);
    } else {
        addPlainBackground();
    }
    addFrame();

    // Comes after the sprites are made, so the textures they hold are in use and stay in the
    // cache.
    tulip::TextureCache::instance().removeUnusedTextures();
    addBlackBand(this);
    // The exit menu owns the Back key.
    if (auto exit = exitMenu::createExitMenu(menu_.get(), this)) addChild(exit, kExitMenuZ);
    expectMove(ExpectedMove::tap(photo_ ? save_.get() : home_.get()));
    return true;
}

std::shared_ptr<tulip::Sprite> GamePlaySceneSnapShot::loadPhoto() const {
    const std::string path = screenshotPath();
    if (!tulip::FileUtils::instance().isFile(path)) {
        tulip::log("GamePlaySceneSnapShot: no screenshot at %s", path.c_str());
        return nullptr;
    }
    // Every capture rewrites the same file: never show an older copy from the cache.
    tulip::TextureCache::instance().removeTexture(path);
    auto photo = tulip::Sprite::create(path);
    tulip::Size size = photo->contentSize();
    // An empty size means there is no picture to show; leaving here also keeps the scale below
    // from dividing by zero.
    if (size.width <= 0 || size.height <= 0) {
        tulip::log("GamePlaySceneSnapShot: screenshot %s cannot be shown", path.c_str());
        return nullptr;
    }
    // The screenshot has the screen's pixel size; it covers exactly the design area.
    tulip::Size design = tulip::Director::instance().designSize();
    // With the anchor in the bottom left corner, position 0, 0 lines the photo up with the design
    // area. Width and height scale separately: a 1920 by 1080 picture on a 960 by 640 area gets
    // 0.5 and about 0.593.
    photo->setAnchorPoint({0, 0});
    photo->setPosition(0, 0);
    photo->setScale(design.width / size.width, design.height / size.height);
    return photo;
}

void GamePlaySceneSnapShot::addPlainBackground() {
    auto background = tulip::Sprite::create(kPlainBackground);
    tulip::Size size = background->contentSize();
    tulip::Size design = tulip::Director::instance().designSize();
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    if (size.width > 0 && size.height > 0) background->setScale(design.width / size.width, design.height / size.height);
    addChild(background, kPhotoZ);
}

void GamePlaySceneSnapShot::addFrame() {
    auto frame = tulip::Sprite::create(kFramePicture);
    frame->setName("frame");
    tulip::Size design = tulip::Director::instance().designSize();
    frame->setPosition(design.width / 2, design.height / 2);
    addChild(frame, kFrameZ);
}

void GamePlaySceneSnapShot::eventHandler(tulip::Node* sender) {
    // Silence comes first, since stopping all effects after playEffect would cut the selection
    // sound too.
    stopAllEffect();
    playEffect(kSelectionSound);
    clearExpectedMove();
    if (sender == home_.get()) {
        home_->setEnabled(false);
        tulip::Director::instance().eventDispatcher().removeAllEventListeners();
        runScene(MainMenu::createScene());
    } else if (sender == save_.get()) {
        // Disabled for good: each visit saves once.
        save_->setEnabled(false);
        // The capture takes the next drawn frame, so the buttons must be hidden before it is
        // requested or they would be in the picture.
        menu_->setVisible(false);
        playEffect(kCameraSound);
        // The callback may run after the scene is gone. A weak pointer does not keep the scene
        // alive for the capture, and a failed lock drops the result before this is touched.
        std::weak_ptr<tulip::Node> alive = sharedFromThis();
        captureScreenshot([this, alive](bool ok) {
            if (alive.lock()) onScreenShot(ok);
        });
    }
}

void GamePlaySceneSnapShot::onScreenShot(bool succeeded) {
    if (!succeeded) return;
    // The message carries no path, so it has to go out while the shared file still holds this
    // capture.
    sendSavePhoto();
    photoSaved_ = true;
    menu_->setVisible(true);
    expectMove(ExpectedMove::tap(home_.get()));
}
