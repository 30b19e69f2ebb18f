/*
 * Runs the program frame by frame and owns the change from one scene to the next. stepFrame() runs
 * queued work, takes up a requested scene, advances time by a fixed step and then draws.
 * replaceScene() just records the request; the change happens at the start of a later frame,
 * either at once or as a fade through black. During a fade both scenes are in their trees,
 * transition_ holds the outgoing one and running_ is already the incoming one.
 */
#include "engine/core/director.h"

#include "engine/core/log.h"
#include "engine/core/main_queue.h"
#include "engine/core/node.h"
#include "engine/core/render_queue.h"
#include "engine/core/scene.h"
#include "engine/core/trace.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace tulip {

namespace {
constexpr float kOverlayZ = 1e9f;
// Of each frame that still shows the outgoing scene, the time spent readying the incoming one's
// decoded pictures for drawing.
constexpr double kPrepareSeconds = 0.008;
}

Director& Director::instance() {
    static Director director;
    return director;
}

Director::Director() = default;

void Director::setDesignResolution(Size design, ResolutionPolicy) {
    if (design.width > 0 && design.height > 0) design_ = design;
}

void Director::setFrameSize(Size pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return;
    frame_ = pixels;
    if (renderer_) renderer_->setPixelSize(pixels);
}

Vec2 Director::windowToDesign(Vec2 pixel) const {
    // Window y grows downwards and design y upwards, hence the subtraction. With a design height
    // of 720 and a scale of 2, pixel (200, 100) becomes (100, 670).
    return {pixel.x / viewScaleX(), design_.height - pixel.y / viewScaleY()};
}

void Director::runWithScene(std::shared_ptr<Scene> scene) { replaceScene(std::move(scene), 0); }

void Director::replaceScene(std::shared_ptr<Scene> scene, float fadeSeconds) {
    if (!scene) return;
    if (trace::enabled())
        trace::Event("scene").str("name", scene->screenClass()).num("fade", fadeSeconds).emit();
    // A second request before the next frame replaces the first, whose scene is then never
    // entered.
    pending_ = std::move(scene);
    pendingFade_ = fadeSeconds;
}

void Director::switchToPendingScene() {
    // Emptying pending_ first means that a scene callback which asks for another scene during the
    // switch is not overwritten; its request waits for the next frame.
    std::shared_ptr<Scene> next = std::move(pending_);
    pending_.reset();
    // A fade still under way is ended first, so its outgoing scene is cleaned up before
    // transition_ is used again.
    if (transition_.active) finishTransition();
    std::shared_ptr<Scene> previous = running_;
    if (!previous || pendingFade_ <= 0) {
        if (previous) {
            previous->exitTransitionStarted();
            previous->exitTree();
            previous->cleanup();
        }
        running_ = next;
        running_->enterTree();
        running_->enterTransitionFinished();
        if (previous) freeUnusedPicturesAt_ = frames_ + 1;
        return;
    }
    transition_.active = true;
    transition_.outgoing = previous;
    transition_.duration = pendingFade_;
    transition_.elapsed = 0;
    // Input stays off until finishTransition(), which is also where the outgoing scene leaves its
    // tree.
    dispatcher_.setEnabled(false);
    previous->exitTransitionStarted();
    running_ = next;
    running_->enterTree();
}

void Director::updateTransition(float dt) {
    if (!transition_.active) return;
    if (!transition_.started) {
        // The switch and this call fall in the same frame, so the first call counts no time and
        // the fade starts from 0.
        transition_.started = true;
        return;
    }
    transition_.elapsed += dt;
    if (transition_.elapsed + 1e-6f >= transition_.duration) finishTransition();
}

void Director::finishTransition() {
    std::shared_ptr<Scene> outgoing = std::move(transition_.outgoing);
    // Cleared before the scenes are told, so their callbacks already see no active transition and
    // have input enabled.
    transition_ = Transition{};
    dispatcher_.setEnabled(true);
    if (outgoing) {
        outgoing->exitTree();
        outgoing->cleanup();
        freeUnusedPicturesAt_ = frames_ + 1;
    }
    if (running_) running_->enterTransitionFinished();
}

void Director::stepFrame() {
    ++frames_;
    trace::setFrame(frames_);
    MainQueue::instance().drain();
    if (pending_) switchToPendingScene();
    if (animating_) {
        // The step is the set interval, not measured time. While animating_ is off, actions, fades
        // and physics stand still, but queued work, scene switches and drawing go on.
        float dt = static_cast<float>(interval_);
        scheduler_.update(dt);
        updateTransition(dt);
        if (running_ && running_->physicsWorld()) running_->physicsWorld()->step(dt);
    }
    if (drawEveryFrame_ || !captures_.empty()) drawFrame();
    // Outside a scene change, the pictures asked for in this frame have their pixels (or their
    // failure reported) by its end, as if decoded where they were asked for. During a change
    // they decode while the outgoing scene fades.
    TextureCache& pictures = TextureCache::instance();
    if (!transition_.active && !pending_ && pictures.isSettling()) pictures.settle();
    // A frame after the change: the scheduler has let go of the nodes of the scene that left.
    if (freeUnusedPicturesAt_ && frames_ >= freeUnusedPicturesAt_) {
        // 0 means nothing is due. After a switch in frame 100 the sweep comes at the end of frame
        // 101.
        freeUnusedPicturesAt_ = 0;
        TextureCache::instance().removeUnusedTextures();
    }
    if (frameEndHandler_) frameEndHandler_();
}

void Director::drawFrame() {
    // Taken out first, so a capture requested while drawing waits for the next drawn frame.
    std::vector<Capture> captures = std::move(captures_);
    captures_.clear();
    bool drawn = false;
    if (renderer_) {
        RenderQueue queue;
        Scene* shown = running_.get();
        float black = 0;
        if (transition_.active && transition_.duration > 0) {
            // The first half darkens the outgoing scene, the second lightens the incoming one. For
            // a fade of 1 s, black is 0.5 at 0.25 s, 1 at 0.5 s and 0.5 again at 0.75 s, so the
            // scenes swap under full black.
            float half = transition_.duration / 2;
            if (transition_.elapsed < half) {
                shown = transition_.outgoing.get();
                black = transition_.elapsed / half;
            } else {
                black = 1 - (transition_.elapsed - half) / half;
            }
        }
        if (shown) shown->visit(queue, Affine::identity(), 1.0f);
        if (shown != running_.get() && running_) {
            // This queue is not rendered; it just tells the renderer which pictures the incoming
            // scene will need.
            RenderQueue incoming;
            running_->visit(incoming, Affine::identity(), 1.0f);
            renderer_->prepare(incoming, kPrepareSeconds);
        }
        if (overlay_) overlay_(queue);
        if (black > 0) {
            Quad fade;
            fade.dest = {0, 0, design_.width, design_.height};
            fade.color = {0, 0, 0, static_cast<uint8_t>(std::min(1.0f, black) * 255)};
            fade.globalZ = kOverlayZ;
            queue.push(fade);
        }
        queue.sortByGlobalZ();
        renderer_->render(queue);
        renderer_->present();
        drawn = true;
    }
    for (auto& capture : captures) {
        bool ok = drawn && renderer_->savePng(capture.path);
        if (!ok) log("capture: could not write %s", capture.path.c_str());
        // The callback is posted rather than called here, so it runs outside drawing when the
        // queue is drained. Without a renderer it is still called, with ok false.
        MainQueue::instance().post([capture, ok] {
            if (trace::enabled()) trace::Event("capture").str("file", capture.path).boolean("ok", ok).emit();
            if (capture.done) capture.done(ok, capture.path);
        });
    }
}

void Director::captureScreen(const std::string& path, std::function<void(bool, const std::string&)> done) {
    captures_.push_back({path, std::move(done)});
}

void Director::end(int status) {
    if (ended_) return;
    // Set before the handler runs, so a handler that calls end() again returns at once and the
    // first status stands.
    ended_ = true;
    exitStatus_ = status;
    if (trace::enabled()) trace::Event("quit").integer("status", status).emit();
    if (endHandler_) endHandler_(status);
}

void Director::reset() {
    // Listeners go first, then the scenes leave in the order outgoing, running. finishTransition()
    // is not used, as it would tell the running scene that its entrance is complete.
    dispatcher_.removeAllEventListeners();
    dispatcher_.setEnabled(true);
    dispatcher_.setCovered(false);
    if (transition_.active) {
        auto outgoing = std::move(transition_.outgoing);
        transition_ = Transition{};
        if (outgoing) {
            outgoing->exitTree();
            outgoing->cleanup();
        }
    }
    if (running_) {
        running_->exitTree();
        running_->cleanup();
    }
    running_.reset();
    pending_.reset();
    captures_.clear();
    // Cleared after the scenes have left, so whatever they scheduled on their way out is dropped
    // too.
    scheduler_.clear();
    animating_ = true;
    ended_ = false;
    exitStatus_ = 0;
}

}  // namespace tulip
