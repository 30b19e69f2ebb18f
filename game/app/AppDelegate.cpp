/*
 * Brings the game up and passes the platform's calls on to the director. Launching sets up the
 * view and search paths first, then the native bridge and the voice mix, and only then runs the
 * first scene, which can rely on all of them.
 */
#include "game/app/AppDelegate.h"

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "game/app/LevelTableCheck.h"
#include "game/app/Policy.h"
#include "game/app/Screens.h"
#include "game/common/VoiceMix.h"
#include "game/promo/NativeBridge.h"

namespace {

constexpr double kFrameInterval = 1.0 / 30;
constexpr tulip::Size kDesignSize{960, 640};
const char* const kSearchPaths[] = {"Armatures", "misc", "scenes", "sounds", "starsPop"};

}  // namespace

std::unique_ptr<tulip::Application> createApplication() { return std::make_unique<AppDelegate>(); }

bool AppDelegate::applicationDidFinishLaunching() {
    tulip::Director& director = tulip::Director::instance();
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    director.setDesignResolution(kDesignSize, tulip::ResolutionPolicy::ExactFit);
    for (const char* path : kSearchPaths) tulip::FileUtils::instance().addSearchPath(path);
    // Problems in the level table are only logged; the launch goes on.
    for (const std::string& problem : levelTableProblems()) tulip::log("level table: %s", problem.c_str());
    NativeBridge::install();
    startVoiceMix();
    director.runWithScene(Policy::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() { tulip::Director::instance().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { tulip::Director::instance().startAnimation(); }

bool AppDelegate::startWith(const std::string& screen) {
    // An unknown name is refused before anything is stored or run.
    if (!isKnownScreen(screen)) return false;
    // Written here because a screen started by name need not pass through Policy::init.
    Policy::writeLaunchValues();
    tulip::Director::instance().runWithScene(createScreenScene(screen));
    return true;
}

// The leading :: picks the free function; without it this method would call itself without end.
std::vector<std::string> AppDelegate::screenNames() const { return ::screenNames(); }
