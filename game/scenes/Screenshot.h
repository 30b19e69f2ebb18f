// The screenshot every camera button takes: one fixed file in the writable folder that each
// capture overwrites, and the host message that asks the phone app to put it in the gallery.
// Depends on the engine's director (screen capture) and file utils, and NativeBridge.
#pragma once

#include <functional>
#include <string>

inline constexpr const char* kScreenshotFile = "GalleryImageName.png";
inline constexpr const char* kCameraSound = "sounds/camera.mp3";

// The full path of the screenshot file.
std::string screenshotPath();

// Captures the next drawn frame into the screenshot file; done(ok) runs on the main thread.
void captureScreenshot(std::function<void(bool ok)> done);

// The host copies the screenshot file into the photo gallery; the message names no file.
void sendSavePhoto();
