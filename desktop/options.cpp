/*
 * Turns the command line into an options record or an error text, and works out default folders.
 * Plain flags are matched by whole word; options with a value are looked up in a table whose
 * setters check and store it. The first bad argument ends the parse, and no options are returned
 * then.
 */
#include "desktop/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

namespace tulip::desktop {

namespace {

// Takes zero and fractions such as "1.5", but not "1.5s", negative numbers, or the "inf" and "nan"
// that strtod accepts. The output is written only on success.
bool parseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old value would look like a
    // failure.
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || value < 0) return false;
    out = value;
    return true;
}

// Five digits at most, so the conversion cannot overflow an int: 99999 is the largest value. Signs
// and spaces are refused, and so is zero.
bool parsePositive(const std::string& text, int& out) {
    if (text.empty() || text.size() > 5) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::stoi(text);
    return out > 0;
}

// "1280x720" splits at the first x. A second x lands in the height and is refused there. The width
// may already be stored when the height fails, but the caller then drops the whole record.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return parsePositive(text.substr(0, x), width) && parsePositive(text.substr(x + 1), height);
}

using ValueSetter = std::function<bool(Options&, const std::string&)>;

// Built once, on first use. A setter returns false to refuse its value; the text options refuse
// only an empty one.
const std::map<std::string, ValueSetter>& valueOptions() {
    static const std::map<std::string, ValueSetter> table = {
        {"--script", [](Options& o, const std::string& v) { o.scriptPath = v; return !v.empty(); }},
        {"--trace", [](Options& o, const std::string& v) { o.tracePath = v; return !v.empty(); }},
        {"--seconds",
         [](Options& o, const std::string& v) {
             double s = 0;
             if (!parseSeconds(v, s)) return false;
             o.seconds = s;
             return true;
         }},
        {"--data-dir", [](Options& o, const std::string& v) { o.dataDir = v; return !v.empty(); }},
        {"--assets", [](Options& o, const std::string& v) { o.assetsDir = v; return !v.empty(); }},
        {"--promo-server", [](Options& o, const std::string& v) { o.promoServer = v; return !v.empty(); }},
        {"--window", [](Options& o, const std::string& v) { return parseWindowSize(v, o.windowWidth, o.windowHeight); }},
        {"--start", [](Options& o, const std::string& v) { o.startScreen = v; return !v.empty(); }},
        {"--layout", [](Options& o, const std::string& v) { o.layoutFile = v; return !v.empty(); }},
        {"--ads",
         [](Options& o, const std::string& v) {
             if (v == "none") o.ads = AdsMode::None;
             else if (v == "test") o.ads = AdsMode::Test;
             else return false;
             return true;
         }},
    };
    return table;
}

}  // namespace

// Options may come in any order, and when one is repeated the last value stands. Help does not
// stop the parse, so a bad argument after it is still reported.
OptionsResult parseOptions(const std::vector<std::string>& args) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--open-urls") {
            options.openUrls = true;
            continue;
        }
        if (arg == "--demo") {
            options.demo = true;
            continue;
        }
        if (arg == "--fullscreen") {
            options.fullscreen = true;
            continue;
        }
        if (arg == "--no-quit") {
            options.noQuit = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        std::string name = arg;
        std::string value;
        bool inlineValue = false;
        // Splits at the first equals sign, so "--promo-server=a=b" keeps "a=b" as its value. A
        // flag written as "--demo=1" matches no flag above and is reported as unknown.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        auto found = valueOptions().find(name);
        if (found == valueOptions().end()) return {std::nullopt, "unknown option '" + arg + "'"};
        if (!inlineValue) {
            if (i + 1 >= args.size()) return {std::nullopt, "option " + name + " needs a value"};
            // The next argument is taken whatever it looks like: "--trace --demo" traces to a file
            // named "--demo" and starts no demo.
            value = args[++i];
        }
        if (!found->second(options, value))
            return {std::nullopt, "bad value '" + value + "' for option " + name};
    }
    // In a window both would send the touches; headless the script only looks on (waits, captures).
    if (options.demo && !options.scriptPath.empty() && !options.headless)
        return {std::nullopt, "--demo takes --script only with --headless"};
    return {options, ""};
}

std::string usageText() {
    return "usage: tulip [--headless] [--script FILE] [--trace FILE|-] [--seconds S] [--data-dir DIR]\n"
           "             [--assets DIR] [--promo-server URL] [--window WxH] [--start SCREEN]\n"
           "             [--ads none|test] [--open-urls] [--layout FILE] [--demo] [--fullscreen] [--no-quit]\n"
           "  --fullscreen  the window covers the whole screen\n"
           "  --no-quit     the Back key's exit panel offers no way to quit; close the window instead\n";
}

// A variable that is set but empty counts as unset. With neither variable the folder is relative
// to the working directory.
std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/tulip";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/tulip";
    return "./tulip-data";
}

// The link names the running executable itself, so the result does not depend on the working
// directory or on how the program was called: /opt/tulip/bin/tulip gives /opt/tulip/bin/assets.
// Only if the link cannot be read is the path built from the program name.
std::string defaultAssetsDir(const char* argv0) {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) exe = std::filesystem::absolute(argv0 ? argv0 : "tulip", error);
    return (exe.parent_path() / "assets").string();
}

}  // namespace tulip::desktop
