// Scene factories of the screen classes: a new scene (plain or with a physics world) holding a new
// screen layer, and the edge box that the physics screens put around the visible area.
// Depends on the engine's scene, physics, director and sprites.
#pragma once

#include <memory>

#include "engine/core/node.h"
#include "engine/core/scene.h"

enum class SceneKind { Plain, Physics };

// A scene with a new Screen in it; the scene stays empty when the screen's set-up fails.
template <class Screen>
std::shared_ptr<tulip::Scene> sceneWith(SceneKind kind) {
    auto scene = kind == SceneKind::Physics ? tulip::Scene::createWithPhysics() : tulip::Scene::create();
    if (auto screen = Screen::create()) scene->addChild(screen);
    return scene;
}

// Static walls the width of the visible area and 200 points taller, on a plain node added to the
// layer; the node is returned.
tulip::Node* addEdgeBox(tulip::Node* layer);

// The black band above the design area (at kBlackBandZ): it only shows when the scene is squeezed
// for a banner.
inline constexpr tulip::Vec2 kBlackBandPosition{0, 640};
void addBlackBand(tulip::Node* layer, tulip::Vec2 position = kBlackBandPosition);
