/*
 * Describes one dress-up scene to its base class and adds what is special about dressing a pony.
 * The constructor hands ponyLook to DressUpScene; setUpScene then looks up the nodes that change
 * later, keeps plain pointers to them and starts the spoken intro. A tapped item goes on through
 * putOn, and a shoe also goes on three more hoof skins. The photo runs in two halves: hideForPhoto
 * clears the stage and removes the event listeners, then onScreenShot either moves on to the photo
 * scene or sets the controls up again.
 */
#include "game/scenes/GamePlayPonyDressUp.h"

#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "game/common/ScreenScene.h"
#include "game/promo/exitMenu.h"
#include "game/scenes/GamePlaySceneSnapShot.h"

namespace {

// The shoe entry stands at position 3, the value of kShoeCategory that itemTapped compares with,
// so the two must change together.
DressUpLook ponyLook() {
    return {
        .layoutFile = GamePlayPonyDressUp::kLayoutFile,
        .categories = {
            {"btn0", "ponyDressUp/0-dress/", "jumpBone/mainBone/cloth1"},
            {"btn1", "ponyDressUp/1-crown/", "jumpBone/mainBone/headBone/crown"},
            {"btn2", "ponyDressUp/2-wings/", "jumpBone/mainBone/wing"},
            {"btn3", "ponyDressUp/3-shoe/", "jumpBone/mainBone/shoeBack2"},
        },
        .targets = TargetKind::PonySkin,
        .columns = {{118.07f, 121.64f}, {116.89f, 174.28f}, {121.83f, 224.65f},
                    {114.52f, 274.56f}, {110.87f, 340.08f}, {112.14f, 394.84f}},
        .soundButton = {370, 70},
        .homeButton = {270, 70},
        .cameraButton = {70, 70},
        .ponyChild = "pony1",
        .praiseAfterEntering = true,
    };
}

struct ExtraShoeSkin {
    const char* path;
    const char* folder;
};
// The item number picks the picture in the folder named here, so both shoe folders need matching
// numbers. The fourth hoof, shoeBack2, is left out because it is the shoe category's own target in
// ponyLook.
constexpr ExtraShoeSkin kExtraShoeSkins[3] = {
    {"jumpBone/mainBone/shoeFront2", "ponyDressUp/3-shoe/"},
    {"jumpBone/mainBone/frontLegBone/shoeFront1", "ponyDressUp/4-shoe/"},
    {"jumpBone/mainBone/backLegBone/shoeBack1", "ponyDressUp/4-shoe/"},
};

constexpr const char* kButtonBacking = "grid_0";
constexpr const char* kItemSelection = "selection.mp3";
constexpr const char* kIntroVoice = "sounds/playPopUp/i_should_Dressup_Pont.mp3";
constexpr const char* kDressingStarts = "sounds/dress-up/ponystart.mp3";
constexpr double kIntroSeconds = 4.0;

std::string itemVoice(int item) { return "dress-up/speaking/" + std::to_string(item) + ".mp3"; }

}  // namespace

GamePlayPonyDressUp::GamePlayPonyDressUp() : DressUpScene("GamePlayPonyDressUp", ponyLook()) {}

std::shared_ptr<GamePlayPonyDressUp> GamePlayPonyDressUp::create() {
    return tulip::Node::create<GamePlayPonyDressUp>();
}

std::shared_ptr<tulip::Scene> GamePlayPonyDressUp::createScene() {
    return sceneWith<GamePlayPonyDressUp>(SceneKind::Plain);
}

void GamePlayPonyDressUp::setUpScene() {
    controls_ = {layoutChild(look().leftPanel), layoutChild(kButtonBacking)};
    if (tulip::Node* leftPanel = controls_[0]) {
        leftPanel->setVisible(true);
        // The buttons bob for the whole scene, the open panel or not.
        for (const DressUpCategory& category : look().categories)
            if (tulip::Node* button = leftPanel->getChildByName(category.button)) shakeNode(button, 0, 4, 0.3f);
    }
    if (tulip::Node* bag = findAlongPath(princess().node(), kHandBag, screenName())) bag->setVisible(false);
    ponyMark_ = findAlongPath(pony().node(), kPonyMark, screenName());
    // A null skin is allowed here: itemTapped passes over it.
    for (int i = 0; i < 3; ++i)
        extraShoes_[i] = {findAlongPath(pony().node(), kExtraShoeSkins[i].path, screenName()), kExtraShoeSkins[i].folder};
    popup_ = SpeechPopup::load(this, kPopupFile, kPopupZ);
    if (popup_.timeline()) popup_.timeline()->gotoFrameAndPause(0);
    startIntro();
}

// The princess asks for the pony to be dressed; touches work meanwhile.
void GamePlayPonyDressUp::startIntro() {
    using tulip::call;
    using tulip::wait;
    // Comes before speak, since it would otherwise cut the voice off.
    stopAllEffect();
    popup_.speak(*this, kIntroVoice);
    // The popup closes after 4 seconds, and the second voice waits another kMoveSeconds so that it
    // starts once the popup has had time to leave.
    runAction(tulip::sequence({
        wait(kIntroSeconds), call([this] { popup_.close(); }),
        wait(SpeechPopup::kMoveSeconds), call([this] { playEffect(kDressingStarts); }),
    }));
}

void GamePlayPonyDressUp::categoryOpened(int) { playEffect(kItemSelection); }

void GamePlayPonyDressUp::itemTapped(int category, int item) {
    playEffect(kItemSelection);
    fireBurst();
    playEffect(kCompletionSound);
    putOn(category, item);
    // Nothing in this scene shows the mark again, so the first item takes it off for good.
    if (ponyMark_) ponyMark_->setVisible(false);
    if (category == kShoeCategory) {
        for (const ExtraShoe& shoe : extraShoes_) {
            // The cast gives null both for a null skin and for a node that is not a sprite, so one
            // test covers the two cases.
            auto* skin = dynamic_cast<tulip::Sprite*>(shoe.skin);
            if (!skin) continue;
            skin->setVisible(true);
            changeTexture(skin, ItemGrid::itemFile(shoe.folder, item));
        }
    }
    // The voice depends on the item number alone: item 4 plays dress-up/speaking/4.mp3 whatever
    // the category.
    playEffect(itemVoice(item));
}

void GamePlayPonyDressUp::showControls(bool shown) const {
    if (homeButton()) homeButton()->setVisible(shown);
    for (tulip::Node* control : controls_)
        if (control) control->setVisible(shown);
}

// The photo shows the pony and the princess only; no touch may start anything while it is taken.
void GamePlayPonyDressUp::hideForPhoto() {
    showControls(false);
    hideSoundBtn();
    if (itemPanel()) itemPanel()->setVisible(false);
    tulip::Director::instance().eventDispatcher().removeAllEventListeners();
}

void GamePlayPonyDressUp::onScreenShot(bool succeeded) {
    setSceneScale(this);
    if (!succeeded) {
        playOnWithoutPhoto();
        return;
    }
    if (cameraButton()) cameraButton()->setVisible(false);
    showControls(false);
    hideSoundBtn();
    tulip::Director::instance().replaceScene(GamePlaySceneSnapShot::createScene(), kPhotoFadeSeconds);
}

// Without a new photo the photo scene would show an old one, or none: the child plays on instead
// and may try again. Every listener went at the camera tap, so the scene's touches, the sound
// button and the Back key's exit menu are set up anew (the old ones are deaf).
void GamePlayPonyDressUp::playOnWithoutPhoto() {
    tulip::log("%s: the photo could not be taken", screenName().c_str());
    gridFunOut();
    showControls(true);
    if (cameraButton()) cameraButton()->setVisible(true);
    listenToTouches();
    // Removing the parent takes the button out with it. This has to come before addSoundButton, or
    // two sound buttons would share the scene.
    if (tulip::MenuItemImage* oldSound = soundButton(); oldSound && oldSound->parent())
        oldSound->parent()->removeFromParent();
    addSoundButton(look().soundButton, this);
    // The menus are collected first, since removing a child while looping over children() would
    // invalidate the loop's iterators.
    std::vector<tulip::Node*> oldExitMenus;
    for (const auto& child : children())
        if (dynamic_cast<exitMenu*>(child.get())) oldExitMenus.push_back(child.get());
    for (tulip::Node* menu : oldExitMenus) removeChild(menu);
    if (auto exit = exitMenu::createExitMenu(nullptr, this)) addChild(exit, kExitMenuZ);
}
