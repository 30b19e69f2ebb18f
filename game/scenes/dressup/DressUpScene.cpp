/*
 * Builds a dress-up screen from a DressUpLook and turns touches into dressing steps. The buttons,
 * picture folders, targets and dressed flags share the index of the look's category list, so the
 * category found under a finger addresses them alike. A touch passes the next and home buttons and
 * the camera, then the categories, then the thumbnails; a tapped thumbnail goes to the scene's
 * hook, after which the list closes and the next expected move is declared. Set-up order matters,
 * because rigs, buttons and targets are looked up in the loaded layout.
 */
#include "game/scenes/dressup/DressUpScene.h"

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/layout/layout.h"
#include "game/app/Screens.h"
#include "game/common/LevelTable.h"
#include "game/common/PraiseVoice.h"
#include "game/common/ScreenScene.h"
#include "game/promo/exitMenu.h"

using tulip::Vec2;

namespace {

constexpr const char* kPrincessChild = "girl";
constexpr const char* kNextPicture = "next_btn.png";
constexpr const char* kHomePicture = "home.png";
constexpr const char* kSparkleFile = "particles/tinyExp.plist";
constexpr const char* kBurstFile = "particles/explosion.plist";

}  // namespace

// lenses_ can read look_ here because the class declares look_ first, and members initialize in
// declaration order.
DressUpScene::DressUpScene(std::string screenName, DressUpLook look)
    : loadAd(std::move(screenName)), look_(std::move(look)), lenses_(look_.lensFactor) {}

bool DressUpScene::init() {
    if (!loadAd::init()) return false;
    beginSetUp(Playfield::Plain);
    addSoundButton(look_.soundButton, this);
    createButtons();
    addParticles();
    loadLayout();
    attachPrincess();
    attachPony();
    findCategoryButtons();
    createThumbnails();
    findTargets();
    // The hook runs once rigs, thumbnails and targets have been looked up, so an override can
    // already use putOn or thumbnail.
    setUpScene();
    resetActiveBtns();
    addBlackBand(this);
    // The exit menu owns the Back key.
    if (auto exit = exitMenu::createExitMenu(nullptr, this)) addChild(exit, kExitMenuZ);
    if (!look_.praiseAfterEntering) startPraiseVoice(this);
    if (levels::opensLevel(screenName())) loadInterAd(this, nullptr);
    return true;
}

// In the last level's scene nextButton_ stays null, which onTouchBegan and expectDressing test
// for.
void DressUpScene::createButtons() {
    // The last level's scene has no next button.
    if (levels::nextLevelSceneOf(screenName())) {
        nextButton_ = tulip::Sprite::create(kNextPicture);
        nextButton_->setName("next");
        nextButton_->setPosition(look_.nextButton);
        addChild(nextButton_, kButtonZ);
    }
    homeButton_ = tulip::Sprite::create(kHomePicture);
    homeButton_->setName("home");
    homeButton_->setPosition(look_.homeButton);
    addChild(homeButton_, kButtonZ);
    camera_ = CameraButton(this, look_.cameraButton, kButtonZ);
}

void DressUpScene::addParticles() {
    sparkle_ = tulip::ParticleSystem::create(kSparkleFile);
    if (look_.burst) burst_ = tulip::ParticleSystem::create(kBurstFile);
    // Looping over pointers to the members lets one body serve both systems; a look without a
    // burst leaves burst_ null, and it is skipped. Both start stopped: a touch restarts the
    // sparkle, fireBurst the burst.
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

void DressUpScene::attachPony() {
    if (!look_.ponyChild) return;
    pony_ = CharacterRig::attach(layoutChild(look_.ponyChild), CharacterRig::kPonyFile);
    if (!pony_.node()) return;
    lenses_.add(pony_.node(), EyeLenses::kPonyLens, screenName());
    pony_.startIdleLoop(look_.ponyLoop);
}

void DressUpScene::findCategoryButtons() {
    leftPanel_ = layoutChild(look_.leftPanel);
    for (const DressUpCategory& category : look_.categories) {
        // A button that is not found is still stored, as null, to keep the later indices in step
        // with the categories. A missing panel was already reported by layoutChild, so its buttons
        // are not reported one by one.
        tulip::Node* button = leftPanel_ ? leftPanel_->getChildByName(category.button) : nullptr;
        if (leftPanel_ && !button) tulip::reportMissing("child", category.button, look_.leftPanel);
        categoryButtons_.push_back(button);
    }
    activeButtons_.assign(categoryButtons_.size(), false);
    dressed_.assign(categoryButtons_.size(), false);
}

void DressUpScene::createThumbnails() {
    std::vector<const char*> folders;
    for (const DressUpCategory& category : look_.categories) folders.push_back(category.folder);
    grid_ = ItemGrid(layoutChild(look_.itemPanel), kPanelZ, folders, look_.rows, look_.columns);
}

void DressUpScene::findTargets() {
    // Pushes one entry per category whatever the lookup gives, so targets_ keeps the category
    // numbering.
    for (const DressUpCategory& category : look_.categories) {
        tulip::Node* node = nullptr;
        switch (look_.targets) {
        case TargetKind::PrincessSkin: node = findAlongPath(princess_.node(), category.target, screenName()); break;
        case TargetKind::PonySkin: node = findAlongPath(pony_.node(), category.target, screenName()); break;
        case TargetKind::LayoutChild: node = layoutChild(category.target); break;
        }
        targets_.push_back(node);
    }
}

// Without a start line the sounds of the set-up (a speech popup) go on.
void DressUpScene::onEnterTransitionDidFinish() {
    if (look_.startLine) {
        stopAllEffect();
        playEffect(look_.startLine);
    }
    if (look_.praiseAfterEntering) startPraiseVoice(this);
    sceneEntered();
    if (offersItems()) expectDressing();
}

// Picks the move from the current state: an open list asks for the first thumbnail of its row,
// otherwise the first undressed category is next. With dressed_ at {true, false, true} and the
// panel closed, that is button 1.
void DressUpScene::expectDressing() {
    if (grid_.panel() && grid_.panel()->isVisible() && grid_.category() >= 0) {
        expectMove(ExpectedMove::tap(grid_.thumbnail(grid_.category(), grid_.row(), 0)));
        return;
    }
    for (size_t i = 0; i < dressed_.size(); ++i) {
        // A category without a button cannot be tapped, so waiting for it would keep the next
        // arrow from ever being reached.
        if (dressed_[i] || !categoryButtons_[i]) continue;
        expectMove(ExpectedMove::tap(categoryButtons_[i]));
        return;
    }
    if (nextButton_) expectMove(ExpectedMove::next(nextButton_.get()));
    else expectMove(ExpectedMove::tap(camera_.sprite()));
}

void DressUpScene::resetActiveBtns() { activeButtons_.assign(categoryButtons_.size(), false); }

void DressUpScene::gridFun() { grid_.open(*this); }

void DressUpScene::gridFunOut() { grid_.close(); }

void DressUpScene::showRow(int row) {
    grid_.setRow(row);
    gridFun();
}

bool DressUpScene::onTouchBegan(tulip::Touch& touch) {
    if (!isSceneTouchEnable()) return false;
    Vec2 p = convertToNodeSpace(touch.getLocation());
    sparkle_->resetSystem();
    lenses_.follow(p);
    // Leaving does not end the touch: the tests below still run for it. A touch that starts on
    // the item the scene waits for is the item's, even over a button.
    if (!expectedMove().startsOnItemAt(touch.getLocation())) {
        if (nextButton_ && nextButton_->boundingBox().containsPoint(p))
            leaveFor(levels::nextLevelSceneOf(screenName()));
        if (homeButton_->boundingBox().containsPoint(p)) leaveFor(kLevelMap);
    }
    if (camera_.tap(*this, p, [this](bool ok) { onScreenShot(ok); })) {
        clearExpectedMove();
        hideForPhoto();
    }
    touchBeforeCategories(p);
    // While items are withheld the touch is still claimed, so its moves and release reach the
    // hooks, but touchAfterItems is skipped too.
    if (!offersItems()) return true;
    if (int category = categoryAt(p); category >= 0) {
        // The category is set and the panel shown before the list opens; expectDressing comes last
        // because it reads both to choose a thumbnail. The return then keeps this touch from also
        // picking an item in the new list.
        grid_.setCategory(category);
        if (grid_.panel()) grid_.panel()->setVisible(true);
        gridFun();
        categoryOpened(category);
        expectDressing();
        return false;
    }
    if (touchBeforeItems(p)) return false;
    if (int item = grid_.itemAt(p); item >= 0) {
        dressed_.at(grid_.category()) = true;
        itemTapped(grid_.category(), item);
        // Closing hides the panel before expectDressing looks at it. Otherwise the move would stay
        // on this list instead of going on, say from category 0 to an undressed category 1.
        gridFunOut();
        expectDressing();
    }
    touchAfterItems(p);
    return true;
}

// The first visible button in list order wins. With no left panel every entry is null, so
// getChildRect is not called with a null panel.
int DressUpScene::categoryAt(Vec2 p) const {
    for (size_t i = 0; i < categoryButtons_.size(); ++i) {
        tulip::Node* button = categoryButtons_[i];
        if (button && button->isVisible() && getChildRect(leftPanel_, button).containsPoint(p))
            return static_cast<int>(i);
    }
    return -1;
}

void DressUpScene::onTouchMoved(tulip::Touch& touch) {
    Vec2 p = convertToNodeSpace(touch.getLocation());
    sparkle_->setPosition(p);
    lenses_.follow(p);
    touchMovedTo(p);
}

void DressUpScene::onTouchEnded(tulip::Touch&) {
    sparkle_->stopSystem();
    lenses_.goHome();
    touchReleased();
}

void DressUpScene::onTouchCancelled(tulip::Touch& touch) {
    // This call is virtual, so a scene's own onTouchEnded also handles cancelled touches; the stop
    // below holds even if that override does not stop the sparkle.
    onTouchEnded(touch);
    sparkle_->stopSystem();
}

void DressUpScene::leaveFor(const std::string& screen) {
    if (!isKnownScreen(screen)) {
        tulip::log("%s: no screen %s to go to", screenName().c_str(), screen.c_str());
        return;
    }
    clearExpectedMove();
    // Stopping comes before the click, which would otherwise be cut off at once.
    stopAllEffect();
    if (look_.buttonsClick) playEffect(kSelectionSound);
    runScene(createScreenScene(screen));
}

void DressUpScene::onScreenShot(bool succeeded) {
    camera_.captured(succeeded);
    // The camera tap cleared the expected move, so a successful capture has to declare it again.
    if (succeeded) expectDressing();
}

void DressUpScene::putOn(int category, int item) const {
    // The cast gives null both for a missing target and for a node that is not a sprite, and
    // either is left alone. A category outside the list throws from at().
    auto* skin = dynamic_cast<tulip::Sprite*>(targets_.at(category));
    if (!skin) return;
    skin->setVisible(true);
    changeTexture(skin, ItemGrid::itemFile(look_.categories.at(category).folder, item));
}

void DressUpScene::fireBurst() const {
    if (burst_) burst_->resetSystem();
}

void DressUpScene::playLayoutAnimation(const std::string& name, bool loop) const {
    if (layoutTimeline_) layoutTimeline_->play(name, loop);
}

tulip::Node* DressUpScene::layoutChild(const std::string& name) const {
    tulip::Node* child = layout_ ? layout_->findDescendant(name) : nullptr;
    // A look without a layout file is reported under the screen's name. Callers get null and must
    // handle it.
    if (!child) tulip::reportMissing("child", name, look_.layoutFile ? look_.layoutFile : screenName());
    return child;
}
