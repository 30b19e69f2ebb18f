// The desktop's photo gallery: the game's screenshot is copied into a "Gallery" folder under
// a time-stamped name that never overwrites an earlier photo.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace tulip::desktop {

// "photo-YYYYMMDD-HHMMSS.png" in local time, with "-2", "-3", ... before ".png" when taken.
std::string galleryFileName(const std::string& galleryDir, std::time_t when);

// Copies source into galleryDir (created when missing), whole or not at all; the saved path, or
// nothing (one log line).
std::optional<std::string> saveToGallery(const std::string& source, const std::string& galleryDir,
                                         std::time_t when);

}  // namespace tulip::desktop
