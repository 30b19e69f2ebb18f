// The bridge against a captured host side: every text the game sends is recorded, the incoming
// entry is installed as the Host's receiver, a scene runs so that call-back actions can step,
// the settings live in a fresh in-memory store and the trace records the log lines.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/host.h"
#include "engine/store/store.h"
#include "game/promo/NativeBridge.h"
#include "unit/audio/trace_capture.h"

namespace bridgetest {

// A target with a member call-back that records what reached it.
class Listener : public tulip::Node {
public:
    struct Call {
        tulip::Node* target;
        BridgeValue params;
    };
    void onMessage(tulip::Node* target, const BridgeValue& params) { calls.push_back({target, params}); }
    std::vector<Call> calls;
};

class BridgeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        tulip::setLogToStderr(false);
        tulip::Director& director = tulip::Director::instance();
        director.reset();
        director.setDesignResolution({960, 640}, tulip::ResolutionPolicy::ExactFit);
        director.setFrameSize({960, 640});
        scene = tulip::Scene::create();
        director.runWithScene(scene);
        director.stepFrame();
        tulip::Store::instance().close();
        NativeBridge::callbacks().clear();
        tulip::Host::instance().setMessageSender([this](const std::string& json) { sent.push_back(json); });
        NativeBridge::install();
        trace = std::make_unique<tulip::testing::TraceCapture>();
    }
    void TearDown() override {
        trace.reset();
        tulip::Host::instance().setMessageSender(nullptr);
        tulip::Host::instance().setMessageReceiver(nullptr);
        NativeBridge::callbacks().clear();
        tulip::Director::instance().reset();
        tulip::Store::instance().close();
        tulip::setLogToStderr(true);
    }

    std::shared_ptr<Listener> addListener() {
        auto listener = tulip::Node::create<Listener>();
        scene->addChild(listener);
        return listener;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) tulip::Director::instance().stepFrame();
    }
    std::vector<std::string> logLines() {
        std::vector<std::string> lines;
        for (json_t* event : trace->eventsOf("log")) lines.push_back(tulip::testing::field(event, "text"));
        return lines;
    }

    std::shared_ptr<tulip::Scene> scene;
    std::vector<std::string> sent;
    std::unique_ptr<tulip::testing::TraceCapture> trace;
};

}  // namespace bridgetest
