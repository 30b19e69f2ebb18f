/*
 * Plays the steps of a parsed script in order against the running game. One StepRunner serves the
 * whole script: run picks the execute overload for the command's type, which delivers the input or
 * request and in most cases then advances the frame loop, so that the game reacts before the next
 * step. The Outcome travels back to runScript, which goes on, stops quietly when the loop is over,
 * or returns the recorded failure message.
 */
#include "desktop/script_runner.h"

#include <jansson.h>

#include <cstdlib>
#include <type_traits>

#include "desktop/node_path.h"
#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/trace.h"
#include "engine/layout/tree_dump.h"
#include "engine/platform/application.h"
#include "engine/platform/host.h"
#include "engine/store/store.h"

namespace tulip::desktop {

namespace {

using namespace script;

// Over is no error: the loop or a quit ended the run, and runScript reports it as Stopped. Failed
// implies that fail has stored a message.
enum class Outcome { Continue, Over, Failed };

// Whether each field is there with the value as written: a string as it is, anything else as its
// JSON text (3, true).
bool holdsAll(const json_t* event, const std::vector<std::pair<std::string, std::string>>& fields) {
    // With no fields to compare, the loop is skipped and the event's kind alone decides.
    for (const auto& [key, value] : fields) {
        const json_t* field = json_object_get(event, key.c_str());
        if (!field) return false;
        if (json_is_string(field)) {
            if (value != json_string_value(field)) return false;
            continue;
        }
        // JSON_ENCODE_ANY is needed because json_dumps otherwise refuses values that are not an
        // array or object. The text belongs to the caller, so it is compared first and then freed.
        char* text = json_dumps(field, JSON_ENCODE_ANY | JSON_COMPACT);
        bool same = text && value == text;
        std::free(text);
        if (!same) return false;
    }
    return true;
}

class StepRunner {
public:
    StepRunner(FrameLoop& loop, Application& app) : loop_(loop), app_(app) {}

    // The step is remembered for fail, which quotes its line. A command type added to the variant
    // needs an execute overload, or the visit does not compile.
    Outcome run(const Step& step) {
        step_ = &step;
        return std::visit([this](const auto& command) { return execute(command); }, step.command);
    }
    const std::string& failure() const { return failure_; }

private:
    // A count of 0 runs nothing and continues. A false from runFrame ends the step at once,
    // whatever frames remain.
    Outcome frames(int count) {
        for (int i = 0; i < count; ++i)
            if (!loop_.runFrame()) return Outcome::Over;
        return Outcome::Continue;
    }
    Outcome touch(TouchPhase phase, Vec2 point) {
        Director::instance().eventDispatcher().dispatchTouch(phase, point);
        return frames(1);
    }
    Outcome fail(const std::string& what) {
        failure_ = "script line " + std::to_string(step_->line) + ": " + what + " in '" + step_->text + "'";
        return Outcome::Failed;
    }
    // The node at a path of the running scene, or nothing (the failure is recorded).
    Node* lookUp(const std::string& path) {
        // A missing scene is reported like a missing node. The caller still has to return
        // Outcome::Failed itself.
        Scene* scene = Director::instance().currentScene();
        Node* node = scene ? findNodeByPath(*scene, path) : nullptr;
        if (!node) fail("node path '" + path + "' not found");
        return node;
    }
    // Takes one frame for the press, one for each move and one for the release: 12 for 10 moves.
    // If the loop ends midway, no release is sent.
    Outcome drag(Vec2 from, Vec2 to, int moves) {
        if (touch(TouchPhase::Began, from) == Outcome::Over) return Outcome::Over;
        for (int i = 1; i <= moves; ++i) {
            // Four moves from x = 0 to x = 100 visit 25, 50, 75 and 100. The last one uses the end
            // point itself, so float rounding cannot miss it.
            Vec2 at = i == moves ? to : from + (to - from) * (static_cast<float>(i) / moves);
            if (touch(TouchPhase::Moved, at) == Outcome::Over) return Outcome::Over;
        }
        return touch(TouchPhase::Ended, to);
    }
    Outcome tap(Vec2 point) {
        if (touch(TouchPhase::Began, point) == Outcome::Over) return Outcome::Over;
        return touch(TouchPhase::Ended, point);
    }

    Outcome execute(const RunFrames& c) { return frames(c.count); }
    Outcome execute(const WaitFor& c) {
        bool seen = false;
        trace::setWatcher([&c, &seen](const std::string& kind, const json_t* fields) {
            if (kind == c.kind && holdsAll(fields, c.fields)) seen = true;
        });
        Outcome outcome = Outcome::Continue;
        // A limit of 0 runs no frame and so fails below. If the loop ends in the same frame as the
        // event arrives, Over wins.
        for (int i = 0; i < c.frameLimit && !seen && outcome == Outcome::Continue; ++i)
            if (!loop_.runFrame()) outcome = Outcome::Over;
        // The watcher refers to locals of this call, so it must be replaced before returning; this
        // is why the loop above has no early return.
        trace::setWatcher({});
        if (outcome == Outcome::Continue && !seen) return fail("no such '" + c.kind + "' event in time");
        return outcome;
    }
    Outcome execute(const TouchAt& c) { return touch(c.phase, c.point); }
    Outcome execute(const Tap& c) { return tap(c.point); }
    Outcome execute(const Drag& c) { return drag(c.from, c.to, c.moves); }
    Outcome execute(const TapNode& c) {
        Node* node = lookUp(c.path);
        return node ? tap(worldCentre(*node)) : Outcome::Failed;
    }
    Outcome execute(const DragNode& c) {
        Node* from = lookUp(c.fromPath);
        if (!from) return Outcome::Failed;
        // Both centres are computed before the drag runs its first frame. The node pointers are
        // not used after that, when the game might have removed the nodes, and a moving target is
        // not followed.
        Vec2 start = worldCentre(*from);
        Node* to = lookUp(c.toPath);
        if (!to) return Outcome::Failed;
        return drag(start, worldCentre(*to), c.moves);
    }
    Outcome execute(const KeyPress& c) {
        EventDispatcher& events = Director::instance().eventDispatcher();
        // Press and release are both delivered before the single frame, so the key is not held
        // across frames.
        events.dispatchKey(c.key, true);
        events.dispatchKey(c.key, false);
        return frames(1);
    }
    Outcome execute(const Tilt& c) {
        Acceleration sample = c.sample;
        // Time is derived from the frame count, not from a clock: at an interval of 1/30, frame 90
        // gives 3 seconds.
        sample.timestamp = Director::instance().frameCount() * Director::instance().animationInterval();
        Director::instance().eventDispatcher().dispatchAcceleration(sample);
        return frames(1);
    }
    Outcome execute(const BridgeCall& c) {
        Host::instance().receiveMessage(c.json);
        return frames(1);
    }
    Outcome execute(const AppHook& c) {
        if (c.background) app_.applicationDidEnterBackground();
        else app_.applicationWillEnterForeground();
        return frames(1);
    }
    // Runs no frame, so several settings in a row are all written before the game's next frame.
    Outcome execute(const WriteSetting& c) {
        Store& store = Store::instance();
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, bool>) store.setBool(c.key, value);
                else if constexpr (std::is_same_v<T, int>) store.setInt(c.key, value);
                else store.setString(c.key, value);
            },
            c.value);
        return Outcome::Continue;
    }
    Outcome execute(const Capture& c) {
        struct Completion {
            bool done = false;
            bool ok = false;
        };
        // Shared with the callback because that may still fire after this step has given up or the
        // loop has ended, when a local would be gone.
        auto completion = std::make_shared<Completion>();
        Director::instance().captureScreen(c.file, [completion](bool ok, const std::string&) {
            completion->done = true;
            completion->ok = ok;
        });
        for (int i = 0; i < kCaptureFrameLimit && !completion->done; ++i)
            if (!loop_.runFrame()) return Outcome::Over;
        // Running out of frames leaves ok false, so a late capture and a failed one give the same
        // message.
        if (!completion->ok) return fail("capture '" + c.file + "' could not be written");
        return Outcome::Continue;
    }
    Outcome execute(const Dump& c) {
        Node* root = c.path.empty() ? Director::instance().currentScene() : lookUp(c.path);
        // For a named path lookUp has already stored the message, so only the outcome is returned.
        // The path is checked even when tracing is off.
        if (!root) return c.path.empty() ? fail("no running scene to dump") : Outcome::Failed;
        if (trace::enabled()) trace::Event("tree").json("root", dumpTree(*root)).emit();
        return Outcome::Continue;
    }
    Outcome execute(const Quit&) {
        // The status 0 reaches the caller through the director: playRun asks hasEnded and returns
        // exitStatus.
        Director::instance().end(0);
        return Outcome::Over;
    }

    FrameLoop& loop_;
    Application& app_;
    const Step* step_ = nullptr;
    std::string failure_;
};

}  // namespace

// Stops at the first step that does not continue; an empty script counts as Finished.
ScriptResult runScript(const Script& script, FrameLoop& loop, Application& app) {
    StepRunner runner(loop, app);
    for (const Step& step : script.steps) {
        switch (runner.run(step)) {
        case Outcome::Continue: break;
        case Outcome::Over: return {ScriptEnd::Stopped, ""};
        case Outcome::Failed: return {ScriptEnd::Failed, runner.failure()};
        }
    }
    return {ScriptEnd::Finished, ""};
}

}  // namespace tulip::desktop
