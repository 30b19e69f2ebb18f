// One frame of game logic with no drawing: a scene of 300 nodes, 100 of them running endless
// moves or rotations, two touch listeners and one finger dragging across it. Reported as
// simulated seconds per wall-clock second (frames x 1/30 s over the time taken). The growth
// table runs the same scene at 300, 3,000 and 30,000 nodes and reports the cost per node.
#include <benchmark/benchmark.h>

#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace {

using namespace tulip;

constexpr int kNodesPerGroup = 10;
constexpr int kAnimatedEvery = 3;   // 100 of them run an action

ScenePtr buildScene(int nodes) {
    int groups = nodes / kNodesPerGroup;
    ScenePtr scene = Scene::create();
    auto layer = Node::create<Layer>();
    scene->addChild(layer);
    int index = 0;
    for (int g = 0; g < groups; ++g) {
        auto group = Node::create<Node>();
        group->setPosition(32.0f * g, 320);
        group->setContentSize({30, 30});
        layer->addChild(group, g % 3);
        for (int n = 0; n < kNodesPerGroup; ++n, ++index) {
            NodePtr node = n == 0 ? group : Node::create<Node>();
            if (n != 0) {
                node->setPosition(0, 20.0f * n);
                node->setContentSize({20, 20});
                group->addChild(node);
            }
            if (index % kAnimatedEvery != 0) continue;
            if (index % 2 == 0)
                node->runAction(repeatForever(sequence({moveBy(1, {10, 0}), moveBy(1, {-10, 0})})));
            else
                node->runAction(repeatForever(rotateBy(2, 360)));
        }
    }
    EventDispatcher& events = Director::instance().eventDispatcher();
    for (int i = 0; i < 2; ++i) {
        TouchListener listener;
        listener.onTouchBegan = [](Touch& touch) { return touch.location.x >= 0; };
        listener.onTouchMoved = [layer = layer.get()](Touch& touch) {
            benchmark::DoNotOptimize(layer->convertToNodeSpace(touch.location));
        };
        listener.onTouchEnded = [](Touch&) {};
        events.addTouchListener(listener, layer.get());
    }
    return scene;
}

// Runs frames of a scene of that many nodes with a finger dragging across it.
void runFrames(benchmark::State& state, int nodes) {
    setLogToStderr(false);
    Director& director = Director::instance();
    director.reset();
    director.setRenderer(nullptr);
    director.runWithScene(buildScene(nodes));
    director.stepFrame();
    EventDispatcher& events = director.eventDispatcher();
    int frame = 0;
    for (auto _ : state) {
        // A finger goes down, drags for 28 frames and lifts, over and over.
        Vec2 at{static_cast<float>(frame % 30) * 30, 320};
        int phase = frame % 30;
        events.dispatchTouch(phase == 0 ? TouchPhase::Began : phase == 29 ? TouchPhase::Ended : TouchPhase::Moved, at);
        director.stepFrame();
        ++frame;
    }
    director.reset();
}

void BM_FrameLogic(benchmark::State& state) {
    runFrames(state, 300);
    state.counters["simulated_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Director::instance().animationInterval(),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameLogic);

void BM_FrameLogicGrowth(benchmark::State& state) {
    int nodes = static_cast<int>(state.range(0));
    runFrames(state, nodes);
    // Frame time per node: the rate's inverse, so a flat line means linear growth.
    state.counters["ns_per_node"] = benchmark::Counter(static_cast<double>(state.iterations()) * nodes * 1e-9,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLogicGrowth)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
