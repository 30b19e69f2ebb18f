// URL scheme check: the only addresses the network modules fetch are http:// and https://
// (scheme case-insensitive, with something after it). The one comparison of schemes: every
// layer that looks at an address's scheme asks hasScheme. Pure functions, any thread.
// Depends on nothing. Does not parse or normalise the rest of the address.
#pragma once

#include <string_view>

namespace tulip {

// The address starts with the scheme (given in lower case with its "://" or ":"), in any case.
bool hasScheme(std::string_view url, std::string_view scheme);
bool isFetchableUrl(std::string_view url);

}  // namespace tulip
