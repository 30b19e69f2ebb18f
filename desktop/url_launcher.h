// Opening the game's addresses on the desktop: store links become the store's web pages, web
// pages stay as they are, anything else is refused (an address from a downloaded promotion text
// must not open local files or programs). The browser is started with xdg-open through
// posix_spawnp with an argument vector, never through a shell.
#pragma once

#include <optional>
#include <string>

namespace tulip::desktop {

// The address to hand to the desktop's browser, or nothing for a refused one.
std::optional<std::string> desktopAddressFor(const std::string& url);

// Starts "xdg-open ADDRESS" without waiting for it; false when it could not be started.
bool launchBrowser(const std::string& address);

}  // namespace tulip::desktop
