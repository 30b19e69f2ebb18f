// Command-line options of the tulip executable: parsing (no side effects) and the usage text.
// The defaults that depend on the environment (data and asset folders) are resolved apart,
// so that parsing stays testable.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tulip::desktop {

enum class AdsMode { None, Test };

struct Options {
    bool headless = false;
    bool help = false;
    std::string scriptPath;
    std::string tracePath;  // "-": standard output; empty: no trace
    std::optional<double> seconds;
    std::string dataDir;    // empty: the user's data folder for the game
    std::string assetsDir;  // empty: the asset folder next to the executable
    std::string promoServer;
    int windowWidth = 960;
    int windowHeight = 640;
    std::string startScreen;
    std::string layoutFile;  // a designer's look at one layout file instead of the game's screens
    AdsMode ads = AdsMode::None;
    bool openUrls = false;
    // The demo player plays the game by itself (touches through the normal input path).
    bool demo = false;
    bool fullscreen = false;  // the window covers the whole screen
    bool noQuit = false;      // the exit panel offers no way to quit (a grown-up closes the window)
};

struct OptionsResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

// args excludes the program name.
OptionsResult parseOptions(const std::vector<std::string>& args);

std::string usageText();

// $XDG_DATA_HOME/tulip, else $HOME/.local/share/tulip, else ./tulip-data.
std::string defaultDataDir();
// "<folder of the running executable>/assets".
std::string defaultAssetsDir(const char* argv0);

}  // namespace tulip::desktop
