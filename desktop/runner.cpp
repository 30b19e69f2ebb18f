#include "desktop/runner.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "desktop/script_runner.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/layout/layout.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/platform/application.h"
#include "engine/platform/file_utils.h"
#include "engine/store/store.h"

namespace tulip::desktop {

namespace {

uint64_t framesFor(double seconds) {
    return static_cast<uint64_t>(std::llround(seconds / Director::instance().animationInterval()));
}

void recordPromoServer(const std::string& address) {
    Store& store = Store::instance();
    // Without the option an address left by an earlier run must not be used.
    if (!address.empty()) store.setString(kPromoServerKey, address);
    else if (!store.getString(kPromoServerKey).empty()) store.setString(kPromoServerKey, "");
}

// "-": the trace takes standard output for itself and anything else printed there (libraries
// announce themselves on it) goes to standard error, so the trace stays one JSON object a line.
bool openTrace(const std::string& path) {
    if (path != "-") return trace::open(path);
    std::fflush(stdout);
    int traceFd = dup(STDOUT_FILENO);
    if (traceFd < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        if (traceFd >= 0) close(traceFd);
        return trace::open(path);
    }
    return trace::openDescriptor(traceFd);
}

}  // namespace

std::optional<uint64_t> frameLimit(const Options& options, bool hasScript) {
    if (options.seconds) return framesFor(*options.seconds);
    // The demo ends the run itself, when it is done or stuck.
    if (options.headless && !hasScript && !options.demo) return framesFor(kDefaultHeadlessSeconds);
    return std::nullopt;
}

bool prepareRun(const Options& options, std::string& error) {
    if (!options.tracePath.empty() && !openTrace(options.tracePath)) {
        error = "cannot write the trace file " + options.tracePath;
        return false;
    }
    trace::setFrame(0);
    trace::Event("launch").emit();
    std::error_code fsError;
    std::filesystem::create_directories(options.dataDir, fsError);
    if (fsError) {
        error = "cannot create the data folder " + options.dataDir + ": " + fsError.message();
        return false;
    }
    FileUtils::instance().setWritablePath(options.dataDir);
    if (!std::filesystem::is_directory(options.assetsDir, fsError))
        log("assets: no asset folder at %s", options.assetsDir.c_str());
    FileUtils::instance().setAssetRoot(options.assetsDir);
    Store& store = Store::instance();
    store.open(FileUtils::instance().writablePath() + "settings.sqlite");
    // One transaction a frame: a launch writes dozens of settings in its first frames.
    store.setBatchedWrites(true);
    Director::instance().setFrameEndHandler([] { Store::instance().commit(); });
    recordPromoServer(options.promoServer);
    return true;
}

// A plain scene with the layout's node tree and its timeline running on it.
void showLayout(const std::string& file) {
    auto scene = Scene::create();
    auto root = Layout::createNode(file);
    root->runAction(Layout::createTimeline(file));
    scene->addChild(root);
    Director::instance().runWithScene(scene);
}

bool launchGame(Application& app, const Options& options) {
    if (!app.applicationDidFinishLaunching()) {
        log("launch: the game did not start");
        return false;
    }
    if (!options.startScreen.empty() && !app.startWith(options.startScreen)) {
        log("launch: the screen %s did not start", options.startScreen.c_str());
        return false;
    }
    if (!options.layoutFile.empty()) showLayout(options.layoutFile);
    return true;
}

int playRun(const script::Script* script, FrameLoop& loop, Application& app, bool keepRunningAfterScript) {
    bool runOn = true;
    if (script) {
        ScriptResult result = runScript(*script, loop, app);
        if (result.end == ScriptEnd::Failed) {
            std::fprintf(stderr, "tulip: %s\n", result.message.c_str());
            return kExitStepFailed;
        }
        runOn = result.end == ScriptEnd::Finished && keepRunningAfterScript;
    }
    if (runOn)
        while (loop.runFrame()) {
        }
    Director& director = Director::instance();
    return director.hasEnded() ? director.exitStatus() : kExitOk;
}

void finishRun() {
    Director::instance().reset();
    Director::instance().setRenderer(nullptr);
    Director::instance().setOverlay(nullptr);
    Director::instance().setFrameEndHandler(nullptr);
    Store::instance().close();
    Store::instance().setBatchedWrites(false);
    trace::close();
}

}  // namespace tulip::desktop
