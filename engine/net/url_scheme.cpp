/*
 * Compares the start of an address with a lower-case scheme, ignoring the address's case, and
 * accepts only HTTP and HTTPS addresses with something after the scheme.
 */
#include "engine/net/url_scheme.h"

#include <cctype>

namespace tulip {

bool hasScheme(std::string_view url, std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
}

bool isFetchableUrl(std::string_view url) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (hasScheme(url, scheme) && url.size() > scheme.size()) return true;
    }
    return false;
}

}  // namespace tulip
