// The screen classes that can be started by name: the runner's --start and hand-overs to screens
// that live in another folder (the level map, the level scenes) look their scene factory up here.
// The table itself is in Screens.cpp: one line per screen class.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"

using SceneFactory = std::shared_ptr<tulip::Scene> (*)();

struct ScreenEntry {
    const char* name;
    SceneFactory createScene;
};

const std::vector<ScreenEntry>& screenTable();
std::vector<std::string> screenNames();
bool isKnownScreen(const std::string& name);
// A new scene of the named screen class; nothing for a name the table does not hold.
std::shared_ptr<tulip::Scene> createScreenScene(const std::string& name);
