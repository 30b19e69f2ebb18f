// UTF-8 repair: text from outside (the host, a script, a file name) made valid UTF-8 for the
// places that require it (JSON), each byte that does not start or continue a valid sequence
// replaced by U+FFFD. Pure function, any thread. Depends on the C++ library only.
#pragma once

#include <string>
#include <string_view>

namespace tulip {

bool isValidUtf8(std::string_view text);
std::string validUtf8(std::string_view text);

}  // namespace tulip
