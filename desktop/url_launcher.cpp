/*
 * Two steps for the caller to chain: desktopAddressFor turns a game link into a web address or
 * nothing, and launchBrowser hands an address to xdg-open. launchBrowser does no checking of its
 * own, so an address must pass through desktopAddressFor first.
 */
#include "desktop/url_launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "engine/net/url_scheme.h"

extern char** environ;

namespace tulip::desktop {

namespace {

bool isPrintableAscii(const std::string& text) {
    for (unsigned char c : text)
        if (c <= ' ' || c >= 0x7f) return false;
    return true;
}

}  // namespace

std::optional<std::string> desktopAddressFor(const std::string& url) {
    if (url.empty() || !isPrintableAscii(url)) return std::nullopt;
    if (hasScheme(url, "https://") || hasScheme(url, "http://")) return url;
    // sizeof counts the closing NUL, hence the - 1: the 17 characters of the prefix go and "id=a"
    // stays as the query.
    if (hasScheme(url, "market://details?"))
        return "https://play.google.com/store/apps/details?" + url.substr(sizeof "market://details?" - 1);
    if (hasScheme(url, "market://search?"))
        return "https://play.google.com/store/search?" + url.substr(sizeof "market://search?" - 1);
    return std::nullopt;
}

bool launchBrowser(const std::string& address) {
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns an error number, not -1, so any nonzero result is a failure.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // Reaped apart so that the frame loop never waits for the browser.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace tulip::desktop
