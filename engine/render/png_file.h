// PNG files: a surface encoded in memory and written whole or not at all (the file goes under a
// temporary name beside the target, every write and the close are checked, and only a complete
// file is renamed onto the target; on any failure the target is as it was and no part is left),
// and the check that a file decodes to a picture all the way through its image data.
// Depends on SDL2, SDL2_image and StagedFile (in the source only). Does not create folders.
#pragma once

#include <string>

struct SDL_Surface;

namespace tulip {

// Empty on success, else the reason.
std::string writePngFile(SDL_Surface* image, const std::string& path);

// True when the file is a picture that decodes whole (a header that parses is not enough).
bool decodesAsPicture(const std::string& path);

}  // namespace tulip
