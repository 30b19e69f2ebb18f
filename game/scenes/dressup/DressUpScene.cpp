#include "game/scenes/dressup/DressUpScene.h"

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "game/app/Screens.h"
#include "game/common/PraiseVoice.h"
#include "game/common/ScreenScene.h"
#include "game/promo/exitMenu.h"
#include "game/scenes/Screenshot.h"

using tulip::Vec2;

namespace {

constexpr const char* kPrincessChild = "girl";
constexpr const char* kNextPicture = "next_btn.png";
constexpr const char* kHomePicture = "home.png";
constexpr const char* kCameraPicture = "camera.png";
constexpr const char* kSparkleFile = "particles/tinyExp.plist";
constexpr const char* kBurstFile = "particles/explosion.plist";

}  // namespace

DressUpScene::DressUpScene(std::string screenName, DressUpLook look)
    : loadAd(std::move(screenName)), look_(std::move(look)), lenses_(look_.lensFactor) {}

std::string DressUpScene::thumbnailFile(const char* folder, int item) {
    return std::string(folder) + "small/" + std::to_string(item) + ".png";
}

std::string DressUpScene::itemFile(const char* folder, int item) {
    return std::string(folder) + std::to_string(item) + ".png";
}

bool DressUpScene::init() {
    if (!loadAd::init()) return false;
    tulip::TextureCache::instance().removeAllTextures();
    currentRow_ = 0;
    currentCategory_ = 0;
    listenToTouches();
    addSoundButton(look_.soundButton, this);
    createButtons();
    addParticles();
    loadLayout();
    attachPrincess();
    findCategoryButtons();
    createThumbnails();
    findTargets();
    setUpScene();
    resetActiveBtns();
    addBlackBand(this);
    // The exit menu owns the Back key.
    if (auto exit = exitMenu::createExitMenu(nullptr, this)) addChild(exit, kExitMenuZ);
    startPraiseVoice(this);
    if (look_.opensLevel) loadInterAd(this, nullptr);
    return true;
}

void DressUpScene::createButtons() {
    nextButton_ = tulip::Sprite::create(kNextPicture);
    nextButton_->setName("next");
    nextButton_->setPosition(look_.nextButton);
    homeButton_ = tulip::Sprite::create(kHomePicture);
    homeButton_->setName("home");
    homeButton_->setPosition(look_.homeButton);
    addChild(nextButton_, kButtonZ);
    addChild(homeButton_, kButtonZ);
    cameraButton_ = tulip::Sprite::create(kCameraPicture);
    cameraButton_->setName("camera");
    cameraButton_->setPosition(look_.cameraButton);
    addChild(cameraButton_, kButtonZ);
}

void DressUpScene::addParticles() {
    sparkle_ = tulip::ParticleSystem::create(kSparkleFile);
    if (look_.burst) burst_ = tulip::ParticleSystem::create(kBurstFile);
    for (auto* system : {&sparkle_, &burst_}) {
        if (!*system) continue;
        (*system)->setPosition(kCentre);
        addChild(*system, kParticleZ);
        (*system)->stopSystem();
    }
}

void DressUpScene::loadLayout() {
    layout_ = tulip::Layout::createNode(look_.layoutFile);
    layout_->setPosition(0, 0);
    layout_->setAnchorPoint({0, 0});
    addChild(layout_, kLayoutZ);
    layoutTimeline_ = tulip::Layout::createTimeline(look_.layoutFile);
    layout_->runAction(layoutTimeline_);
    if (look_.layoutLoop) layoutTimeline_->play(look_.layoutLoop, true);
}

void DressUpScene::attachPrincess() {
    princess_ = CharacterRig::attach(layoutChild(kPrincessChild), CharacterRig::kPrincessFile);
    if (!princess_.node()) return;
    lenses_.add(princess_.node(), EyeLenses::kPrincessLens, screenName());
    princess_.startIdleLoop(look_.princessLoop);
}

void DressUpScene::findCategoryButtons() {
    leftPanel_ = layoutChild(look_.leftPanel);
    for (const DressUpCategory& category : look_.categories) {
        tulip::Node* button = leftPanel_ ? leftPanel_->getChildByName(category.button) : nullptr;
        if (leftPanel_ && !button) tulip::reportMissing("child", category.button, look_.leftPanel);
        categoryButtons_.push_back(button);
    }
    activeButtons_.assign(categoryButtons_.size(), false);
}

void DressUpScene::createThumbnails() {
    itemPanel_ = layoutChild(look_.itemPanel);
    if (itemPanel_) {
        itemPanel_->setVisible(false);
        itemPanel_->setLocalZOrder(kPanelZ);
    }
    const int columns = columnCount();
    for (const DressUpCategory& category : look_.categories) {
        for (int row = 0; row < look_.rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                auto picture = tulip::Sprite::create(thumbnailFile(category.folder, row * columns + column));
                picture->setPosition(look_.columns[column]);
                if (itemPanel_) itemPanel_->addChild(picture, kPanelZ);
                thumbnails_.push_back(picture.get());
            }
        }
    }
}

void DressUpScene::findTargets() {
    for (const DressUpCategory& category : look_.categories) {
        tulip::Node* node = look_.targets == TargetKind::PrincessSkin
                                ? findAlongPath(princess_.node(), category.target, screenName())
                                : layoutChild(category.target);
        targets_.push_back(node);
    }
}

void DressUpScene::onEnterTransitionDidFinish() {
    stopAllEffect();
    if (look_.startLine) playEffect(look_.startLine);
}

tulip::Sprite* DressUpScene::thumbnail(int category, int row, int column) const {
    if (category < 0 || row < 0 || column < 0 || row >= look_.rows || column >= columnCount()) return nullptr;
    size_t index = (static_cast<size_t>(category) * look_.rows + row) * columnCount() + column;
    return index < thumbnails_.size() ? thumbnails_[index] : nullptr;
}

void DressUpScene::resetActiveBtns() { activeButtons_.assign(categoryButtons_.size(), false); }

void DressUpScene::hideAllThumbnails() {
    for (tulip::Sprite* picture : thumbnails_) picture->setVisible(false);
}

void DressUpScene::gridFun() {
    hideAllThumbnails();
    stopAllEffect();
    for (int column = 0; column < columnCount(); ++column)
        if (tulip::Sprite* picture = thumbnail(currentCategory_, currentRow_, column)) picture->setVisible(true);
}

void DressUpScene::gridFunOut() {
    hideAllThumbnails();
    if (itemPanel_) itemPanel_->setVisible(false);
}

void DressUpScene::showRow(int row) {
    if (look_.rows <= 0) return;
    currentRow_ = ((row % look_.rows) + look_.rows) % look_.rows;
    gridFun();
}

bool DressUpScene::onTouchBegan(tulip::Touch& touch) {
    if (!isSceneTouchEnable()) return false;
    Vec2 p = convertToNodeSpace(touch.getLocation());
    sparkle_->resetSystem();
    lenses_.follow(p);
    // Leaving does not end the touch: the tests below still run for it.
    if (nextButton_->boundingBox().containsPoint(p) && look_.nextTarget) leaveFor(look_.nextTarget);
    if (homeButton_->boundingBox().containsPoint(p)) leaveFor(kLevelMap);
    if (cameraButton_->isVisible() && cameraButton_->boundingBox().containsPoint(p)) takePhoto();
    touchBeforeCategories(p);
    if (int category = categoryAt(p); category >= 0) {
        currentCategory_ = category;
        if (itemPanel_) itemPanel_->setVisible(true);
        gridFun();
        categoryOpened(category);
        return false;
    }
    if (touchBeforeItems(p)) return false;
    if (int item = itemAt(p); item >= 0) {
        itemTapped(currentCategory_, item);
        gridFunOut();
    }
    return true;
}

int DressUpScene::categoryAt(Vec2 p) const {
    for (size_t i = 0; i < categoryButtons_.size(); ++i) {
        tulip::Node* button = categoryButtons_[i];
        if (button && button->isVisible() && getChildRect(leftPanel_, button).containsPoint(p))
            return static_cast<int>(i);
    }
    return -1;
}

// Only a shown panel offers items: the thumbnails of a closed panel are out of sight.
int DressUpScene::itemAt(Vec2 p) const {
    if (!itemPanel_ || !itemPanel_->isVisible()) return -1;
    for (int row = 0; row < look_.rows; ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            tulip::Sprite* picture = thumbnail(currentCategory_, row, column);
            if (picture && picture->isVisible() && getChildRect(itemPanel_, picture).containsPoint(p))
                return row * columnCount() + column;
        }
    }
    return -1;
}

void DressUpScene::onTouchMoved(tulip::Touch& touch) {
    Vec2 p = convertToNodeSpace(touch.getLocation());
    sparkle_->setPosition(p);
    lenses_.follow(p);
}

void DressUpScene::onTouchEnded(tulip::Touch&) {
    sparkle_->stopSystem();
    lenses_.goHome();
}

void DressUpScene::onTouchCancelled(tulip::Touch& touch) {
    onTouchEnded(touch);
    sparkle_->stopSystem();
}

void DressUpScene::leaveFor(const std::string& screen) {
    if (!isKnownScreen(screen)) {
        tulip::log("%s: no screen %s to go to", screenName().c_str(), screen.c_str());
        return;
    }
    stopAllEffect();
    if (look_.buttonsClick) playEffect(kSelectionSound);
    runScene(createScreenScene(screen));
}

// The camera is hidden while its capture is pending, so a second tap cannot start another.
void DressUpScene::takePhoto() {
    cameraButton_->setVisible(false);
    playEffect(kCameraSound);
    tulip::Node::setScale(1.0f, 1.0f);
    std::weak_ptr<tulip::Node> alive = sharedFromThis();
    captureScreenshot([this, alive](bool ok) {
        if (alive.lock()) onScreenShot(ok);
    });
}

void DressUpScene::onScreenShot(bool succeeded) {
    if (!succeeded) return;
    sendSavePhoto();
    cameraButton_->setVisible(true);
}

void DressUpScene::putOn(int category, int item) const {
    auto* skin = dynamic_cast<tulip::Sprite*>(targets_.at(category));
    if (!skin) return;
    skin->setVisible(true);
    changeTexture(skin, itemFile(look_.categories.at(category).folder, item));
}

void DressUpScene::fireBurst() const {
    if (burst_) burst_->resetSystem();
}

tulip::Node* DressUpScene::layoutChild(const std::string& name) const {
    tulip::Node* child = layout_ ? layout_->findDescendant(name) : nullptr;
    if (!child) tulip::reportMissing("child", name, look_.layoutFile ? look_.layoutFile : screenName());
    return child;
}
