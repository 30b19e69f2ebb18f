// tulip: the desktop player (a window) and, with --headless, the scripted runner.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "desktop/headless.h"
#include "desktop/options.h"
#include "desktop/runner.h"
#include "desktop/script.h"
#include "desktop/windowed.h"
#include "engine/platform/application.h"
#include "game/app/AppDelegate.h"

using namespace tulip::desktop;

namespace {

int usageError(const std::string& message) {
    std::fprintf(stderr, "tulip: %s\n%s", message.c_str(), usageText().c_str());
    return kExitUsage;
}

// Nothing is returned only when the file cannot be opened; an empty file gives an empty text.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "(none)" : out;
}

}  // namespace

// Checks everything the user typed before a run is set up, cheapest first: options, then the
// script, then the start screen. Help is answered before the script is read, so a missing script
// file does not get in its way.
int main(int argc, char** argv) {
    OptionsResult parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) return usageError(parsed.error);
    Options options = *parsed.options;
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return kExitOk;
    }

    std::optional<script::Script> script;
    if (!options.scriptPath.empty()) {
        std::optional<std::string> text = readFile(options.scriptPath);
        if (!text) return usageError("cannot read the script " + options.scriptPath);
        script::ParseResult result = script::parse(*text);
        // A script error gives the usage exit status but not the usage text, since the command
        // line itself was fine.
        if (!result.script) {
            std::fprintf(stderr, "tulip: %s\n", result.error->message.c_str());
            return kExitUsage;
        }
        script = std::move(result.script);
    }

    std::unique_ptr<tulip::Application> app = createApplication();
    // The screen names come from the application object, so this check has to wait until it
    // exists.
    if (!options.startScreen.empty()) {
        std::vector<std::string> names = app->screenNames();
        if (std::find(names.begin(), names.end(), options.startScreen) == names.end())
            return usageError("unknown screen '" + options.startScreen + "' for --start; known screens: " +
                              joined(names));
    }
    // Defaults fill only what the options left empty.
    if (options.dataDir.empty()) options.dataDir = defaultDataDir();
    if (options.assetsDir.empty()) options.assetsDir = defaultAssetsDir(argv[0]);

    // Points into the local above, which outlives the run; null means that no script was given.
    const script::Script* steps = script ? &*script : nullptr;
    return options.headless ? runHeadless(options, steps, *app) : runWindowed(options, steps, *app);
}
