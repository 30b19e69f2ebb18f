/*
 * Configures a dress-up screen for the princess and reacts to taps on it. girlLook() hands the
 * layout, categories and positions to the DressUpScene constructor, and the overrides add the
 * sounds and effects. A tapped item goes on the figure and is then recorded in PrincessLook under
 * the same category and item numbers.
 */
#include "game/scenes/GamePlayGirlDressUp.h"

#include "game/common/PrincessLook.h"
#include "game/common/ScreenScene.h"

namespace {

// Row n must use kParts[n]: itemTapped passes the category number unchanged to
// PrincessLook::remember, so reordering the rows would record items under the wrong part.
DressUpLook girlLook() {
    return {
        .layoutFile = GamePlayGirlDressUp::kLayoutFile,
        // The parts of the look the later scenes carry on.
        .categories = {
            {"btn0", PrincessLook::kParts[0].folder, PrincessLook::kParts[0].bone},
            {"btn1", PrincessLook::kParts[1].folder, PrincessLook::kParts[1].bone},
            {"btn2", PrincessLook::kParts[2].folder, PrincessLook::kParts[2].bone},
            {"btn3", PrincessLook::kParts[3].folder, PrincessLook::kParts[3].bone},
            {"btn4", PrincessLook::kParts[4].folder, PrincessLook::kParts[4].bone},
        },
        .columns = {{76.04f, 95.12f},  {76.04f, 172.22f}, {76.04f, 248.54f},
                    {76.04f, 324.86f}, {76.04f, 400.79f}, {76.04f, 477.11f}},
        .cameraButton = {350, 570},
        .lensFactor = 1.0f,
        .startLine = "sounds/dress-up/speaking/start.mp3",
    };
}

constexpr const char* kItemSelection = "selection.mp3";

// The line depends on the item number alone, so item 3 gives "dress-up/speaking/3.mp3" in each
// category.
std::string itemVoice(int item) { return "dress-up/speaking/" + std::to_string(item) + ".mp3"; }

}  // namespace

GamePlayGirlDressUp::GamePlayGirlDressUp() : DressUpScene("GamePlayGirlDressUp", girlLook()) {}

std::shared_ptr<GamePlayGirlDressUp> GamePlayGirlDressUp::create() {
    return tulip::Node::create<GamePlayGirlDressUp>();
}

std::shared_ptr<tulip::Scene> GamePlayGirlDressUp::createScene() {
    return sceneWith<GamePlayGirlDressUp>(SceneKind::Plain);
}

// A layout without the bag is tolerated, as the lookup result is checked before use.
void GamePlayGirlDressUp::setUpScene() {
    if (tulip::Node* bag = findAlongPath(layoutChild("girl"), kHandBag, screenName())) bag->setVisible(false);
}

void GamePlayGirlDressUp::categoryOpened(int) { playEffect(kItemSelection); }

void GamePlayGirlDressUp::itemTapped(int category, int item) {
    playEffect(kItemSelection);
    fireBurst();
    playEffect(kCompletionSound);
    putOn(category, item);
    PrincessLook::remember(category, item);
    playEffect(itemVoice(item));
}
