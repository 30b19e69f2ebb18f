/*
 * Picks a free time-stamped name in the gallery folder and copies the source image there through a
 * temporary file. Each failure ends in one log line and an empty result.
 */
#include "desktop/gallery.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/net/staged_file.h"
#include "engine/platform/file_utils.h"

namespace tulip::desktop {

namespace fs = std::filesystem;

// The stamp takes 21 characters for a four-digit year. A second photo within the same second gets
// "-2", the next "-3", until a name is free.
std::string galleryFileName(const std::string& galleryDir, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "photo-%Y%m%d-%H%M%S", &local);
    fs::path candidate = fs::path(galleryDir) / (std::string(stamp) + ".png");
    for (int n = 2; fs::exists(candidate); ++n)
        candidate = fs::path(galleryDir) / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    return candidate.string();
}

std::optional<std::string> saveToGallery(const std::string& source, const std::string& galleryDir,
                                         std::time_t when) {
    std::error_code error;
    if (!fs::is_regular_file(source, error)) {
        log("gallery: no screenshot at %s", source.c_str());
        return std::nullopt;
    }
    std::optional<std::string> photo = FileUtils::instance().readFile(source);
    fs::create_directories(galleryDir, error);
    std::string target = galleryFileName(galleryDir, when);
    // Written beside its name and renamed when whole: a full disk leaves no broken photo.
    StagedFile file(target);
    // The first failure wins, and the file is opened only when the source was read and the folder
    // exists. An empty text means success, so each later step runs only if all before it worked.
    std::string failure = !photo ? "cannot read " + source : error ? error.message() : file.open();
    if (failure.empty() && !file.write(photo->data(), photo->size())) failure = "cannot write " + file.temporaryPath();
    if (failure.empty()) failure = file.commit();
    if (!failure.empty()) {
        log("gallery: could not save %s: %s", target.c_str(), failure.c_str());
        return std::nullopt;
    }
    log("gallery: saved %s", target.c_str());
    return target;
}

}  // namespace tulip::desktop
