/*
 * Maps the name of a screen class to the function that builds its scene, so a caller can start a
 * screen from a string without including that screen's header. The pairs live in one static table,
 * and the other functions walk it from the top, comparing names exactly, case included. Listing or
 * testing names builds no scene; only createScreenScene calls a factory.
 */
#include "game/app/Screens.h"

#include "game/app/MainMenu.h"
#include "game/app/Policy.h"
#include "game/app/Splash.h"
#include "game/scenes/GamePlayCake.h"
#include "game/scenes/GamePlayCard.h"
#include "game/scenes/GamePlayEating.h"
#include "game/scenes/GamePlayHairWash.h"
#include "game/scenes/GamePlayMakeUp.h"
#include "game/scenes/GamePlayPonyHairWash.h"
#include "game/scenes/GamePlayPonyHome.h"
#include "game/scenes/GamePlayDayParty.h"
#include "game/scenes/GamePlayPlay.h"
#include "game/scenes/GamePlayPonyClean.h"
#include "game/scenes/GamePlayShoping.h"
#include "game/scenes/GamePlaySceneSelection.h"
#include "game/scenes/GamePlayGirlDressUp.h"
#include "game/scenes/GamePlayPonyDressUp.h"
#include "game/scenes/GamePlaySceneCakeDressup.h"
#include "game/scenes/GamePlaySceneSnapShot.h"

const std::vector<ScreenEntry>& screenTable() {
    // Built on the first call and kept for the rest of the run, so references to it stay valid.
    // The rows hold addresses of the factories, and none is run here. Names should be unique:
    // look-ups stop at the first match, so a second row with the same name would never be reached.
    static const std::vector<ScreenEntry> table = {
        {"Policy", &Policy::createScene},
        {"Splash", &Splash::createScene},
        {"MainMenu", &MainMenu::createScene},
        {"GamePlayShoping", &GamePlayShoping::createScene},
        {"GamePlayCake", &GamePlayCake::createScene},
        {"GamePlayHairWash", &GamePlayHairWash::createScene},
        {"GamePlayCard", &GamePlayCard::createScene},
        {"GamePlaySceneSelection", &GamePlaySceneSelection::createScene},
        {"GamePlaySceneCakeDressup", &GamePlaySceneCakeDressup::createScene},
        {"GamePlayMakeUp", &GamePlayMakeUp::createScene},
        {"GamePlayGirlDressUp", &GamePlayGirlDressUp::createScene},
        {"GamePlayDayParty", &GamePlayDayParty::createScene},
        {"GamePlayPlay", &GamePlayPlay::createScene},
        {"GamePlaySceneSnapShot", &GamePlaySceneSnapShot::createScene},
        {"GamePlayEating", &GamePlayEating::createScene},
        {"GamePlayPonyHome", &GamePlayPonyHome::createScene},
        {"GamePlayPonyDressUp", &GamePlayPonyDressUp::createScene},
        {"GamePlayPonyHairWash", &GamePlayPonyHairWash::createScene},
        {"GamePlayPonyClean", &GamePlayPonyClean::createScene},
    };
    return table;
}

std::vector<std::string> screenNames() {
    std::vector<std::string> names;
    for (const ScreenEntry& entry : screenTable()) names.emplace_back(entry.name);
    return names;
}

bool isKnownScreen(const std::string& name) {
    for (const ScreenEntry& entry : screenTable())
        if (name == entry.name) return true;
    return false;
}

// The factory runs again on each call, and no scene is kept here. If the null for an unknown name
// is passed on to Animations::runScene, that returns at once and the current screen stays.
std::shared_ptr<tulip::Scene> createScreenScene(const std::string& name) {
    for (const ScreenEntry& entry : screenTable())
        if (name == entry.name) return entry.createScene();
    return nullptr;
}
