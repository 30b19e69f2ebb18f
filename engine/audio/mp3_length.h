// MP3 length: the playing time of an MP3 file from its frame headers (MPEG 1, 2 and 2.5, layer
// III), so that the engine knows how long a spoken line lasts without decoding it. Depends on
// nothing. Reads no tags beyond skipping a leading ID3v2 block.
#pragma once

#include <string>

namespace tulip {

// Seconds of sound in the bytes of an MP3 file; 0 when no frame is found.
double mp3Seconds(const std::string& bytes);

}  // namespace tulip
