#include "desktop/gallery.h"

#include <filesystem>

#include "engine/core/log.h"

namespace tulip::desktop {

namespace fs = std::filesystem;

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
    fs::create_directories(galleryDir, error);
    std::string target = galleryFileName(galleryDir, when);
    if (error || !fs::copy_file(source, target, fs::copy_options::none, error)) {
        log("gallery: could not save %s: %s", target.c_str(), error.message().c_str());
        return std::nullopt;
    }
    log("gallery: saved %s", target.c_str());
    return target;
}

}  // namespace tulip::desktop
