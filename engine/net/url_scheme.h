// URL scheme check: the only addresses the network modules fetch are http:// and https://
// (scheme case-insensitive, with something after it). Pure function, any thread.
// Depends on nothing. Does not parse or normalise the rest of the address.
#pragma once

#include <string_view>

namespace tulip {

bool isFetchableUrl(std::string_view url);

}  // namespace tulip
