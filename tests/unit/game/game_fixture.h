// A running scene with a fresh settings store and a trace to read back, for tests of the screen
// bases and the character helpers.
#pragma once

#include <gtest/gtest.h>
#include <jansson.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/trace.h"
#include "engine/store/store.h"
#include "unit/trace_file.h"

namespace gametest {

struct TracedEvent {
    std::string kind;
    std::string text;  // the "text" of a log line, the "key" of a setting, the "file" of a sound
    json_t* value = nullptr;
};

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        tulip::setLogToStderr(false);
        tulip::Director::instance().reset();
        tulip::Store::instance().close();
        char pattern[] = "/tmp/tulip-game-XXXXXX";
        dir_ = mkdtemp(pattern);
        tracePath_ = dir_ / "trace.jsonl";
        tulip::trace::open(tracePath_.string());
        scene = tulip::Scene::create();
        tulip::Director::instance().runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        tulip::Director::instance().reset();
        tulip::trace::close();
        reads_.clear();
        std::filesystem::remove_all(dir_);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) tulip::Director::instance().stepFrame();
    }

    // Every event traced so far, in order.
    std::vector<TracedEvent> events() {
        tulip::trace::close();
        std::vector<TracedEvent> out;
        // Each read keeps its events until the test ends: earlier results point into them.
        for (json_t* object : reads_.emplace_back(tracePath_).events()) {
            TracedEvent event{tracetest::TraceFile::kindOf(object), "", nullptr};
            for (const char* key : {"text", "key", "file"})
                if (const char* s = json_string_value(json_object_get(object, key))) event.text = s;
            event.value = json_object_get(object, "value");
            out.push_back(event);
        }
        // Later events go to a fresh file; this call has read the earlier ones.
        tulip::trace::open(tracePath_.string());
        return out;
    }
    std::vector<std::string> logLines() {
        std::vector<std::string> lines;
        for (const TracedEvent& e : events())
            if (e.kind == "log") lines.push_back(e.text);
        return lines;
    }

    std::shared_ptr<tulip::Scene> scene;

private:
    std::filesystem::path dir_;
    std::filesystem::path tracePath_;
    std::list<tracetest::TraceFile> reads_;
};

}  // namespace gametest
