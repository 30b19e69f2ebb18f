// AppDelegate: what the platform calls into the game. At launch it configures the view (30 frames
// per second, 960 x 640 design area stretched to the screen), appends the asset search paths and
// runs the start screen; going to the background stops the frame loop, coming back restarts it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/application.h"

class AppDelegate : public tulip::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    bool startWith(const std::string& screen) override;
    std::vector<std::string> screenNames() const override;
};

std::unique_ptr<tulip::Application> createApplication();
