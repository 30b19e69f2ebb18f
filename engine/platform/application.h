// Application: what the platform calls into the game at launch, when going to the background
// and coming back, and what the headless runner uses to start at a named screen.
// The game provides createApplication() (game/app/AppDelegate.h).
// Depends on nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tulip {

class Application {
public:
    virtual ~Application() = default;
    // Configures the view and runs the first scene. False: the game could not start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // After launching: writes the launch values as the start screen does and runs the named
    // screen's scene as the first scene instead. False for an unknown name.
    virtual bool startWith(const std::string& screen) = 0;
    // The names startWith knows.
    virtual std::vector<std::string> screenNames() const = 0;
};

}  // namespace tulip
