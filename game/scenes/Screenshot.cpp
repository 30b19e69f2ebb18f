/*
 * Gives the capture and its readers one shared path, and reduces the engine's capture callback to
 * a success flag, which is dropped when done is empty.
 */
#include "game/scenes/Screenshot.h"

#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "game/promo/NativeBridge.h"

std::string screenshotPath() { return tulip::FileUtils::instance().writablePath() + kScreenshotFile; }

void captureScreenshot(std::function<void(bool ok)> done) {
    tulip::Director::instance().captureScreen(screenshotPath(), [done = std::move(done)](bool ok, const std::string&) {
        if (done) done(ok);
    });
}

void sendSavePhoto() { NativeBridge::send("savePhoto"); }
