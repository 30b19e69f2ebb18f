// Director: the frame loop. Frames of a fixed interval (1/30 s); the design resolution with the
// exact-fit policy; the running scene, its replacement with a fade through black, and the
// screen call-backs (entered, transition finished, exit); the scheduler and event dispatcher;
// stopping and starting the frame loop (background and foreground); ending the main loop; the
// main-thread queue drained at the start of every frame; screen capture after a drawn frame.
// One frame: drain the main queue, switch to a pending scene, advance frame time (scheduler,
// transition, physics) when animating, draw when a renderer wants the frame (while the outgoing
// scene still shows, the incoming one's pictures are readied too), settle the pictures asked for
// unless a scene change is under way, free the pictures of a scene that left, the frame-end
// handler.
// Depends on node.h, scene.h, scheduler.h, events.h, renderer.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/geometry.h"
#include "engine/core/scheduler.h"

namespace tulip {

class Scene;
class Renderer;

enum class ResolutionPolicy { ExactFit };

class Director {
public:
    static Director& instance();

    Scheduler& scheduler() { return scheduler_; }
    EventDispatcher& eventDispatcher() { return dispatcher_; }

    // --- view
    void setDesignResolution(Size design, ResolutionPolicy policy);
    Size designSize() const { return design_; }
    // Exact fit shows the whole design area.
    Size visibleSize() const { return design_; }
    Vec2 visibleOrigin() const { return {0, 0}; }
    // The window's (or offscreen surface's) size in pixels.
    void setFrameSize(Size pixels);
    Size frameSize() const { return frame_; }
    float viewScaleX() const { return frame_.width / design_.width; }
    float viewScaleY() const { return frame_.height / design_.height; }
    // A window pixel (origin top left) to design coordinates (origin bottom left).
    Vec2 windowToDesign(Vec2 pixel) const;
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool displayStats() const { return displayStats_; }

    // --- scenes
    void runWithScene(std::shared_ptr<Scene> scene);
    // fadeSeconds 0: no transition.
    void replaceScene(std::shared_ptr<Scene> scene, float fadeSeconds = 0);
    Scene* runningScene() const { return running_.get(); }
    // The running scene; before the first frame has switched to it, the first scene (already set up).
    Scene* currentScene() const { return running_ ? running_.get() : pending_.get(); }
    bool isInTransition() const { return transition_.active; }

    // --- frame loop
    void stepFrame();
    uint64_t frameCount() const { return frames_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void end(int status = 0);
    bool hasEnded() const { return ended_; }
    int exitStatus() const { return exitStatus_; }
    // Called once the game ends its main loop (the desktop player closes its window).
    void setEndHandler(std::function<void(int)> handler) { endHandler_ = std::move(handler); }
    // Called as the last step of every frame (the player commits the frame's settings there).
    void setFrameEndHandler(std::function<void()> handler) { frameEndHandler_ = std::move(handler); }

    // --- drawing
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }
    // Windowed players draw every frame; headless runs only when a capture is pending.
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    // Draws the current frame now.
    void drawFrame();
    // Hook for overlays drawn over the scene (debug boxes, the desktop's ad panel).
    void setOverlay(std::function<void(class RenderQueue&)> overlay) { overlay_ = std::move(overlay); }
    // The capture is written after the next drawn frame; done runs on the main thread.
    void captureScreen(const std::string& path, std::function<void(bool ok, const std::string& path)> done);

    // Drops every scene, action, listener and pending capture (tests and shut-down).
    void reset();

private:
    Director();
    void switchToPendingScene();
    void updateTransition(float dt);
    void finishTransition();

    Scheduler scheduler_;
    EventDispatcher dispatcher_;
    Size design_{960, 640};
    Size frame_{960, 640};
    double interval_ = 1.0 / 30;
    bool displayStats_ = false;
    std::shared_ptr<Scene> running_;
    std::shared_ptr<Scene> pending_;
    float pendingFade_ = 0;
    struct Transition {
        bool active = false;
        std::shared_ptr<Scene> outgoing;
        float duration = 0;
        float elapsed = 0;
        bool started = false;  // its first frame counts as time 0, as an action's does
    } transition_;
    // The frame at whose end the pictures only a scene that left used are freed; 0: none left.
    uint64_t freeUnusedPicturesAt_ = 0;
    uint64_t frames_ = 0;
    bool animating_ = true;
    bool ended_ = false;
    int exitStatus_ = 0;
    std::function<void(int)> endHandler_;
    std::function<void()> frameEndHandler_;
    Renderer* renderer_ = nullptr;
    bool drawEveryFrame_ = false;
    std::function<void(RenderQueue&)> overlay_;
    struct Capture {
        std::string path;
        std::function<void(bool, const std::string&)> done;
    };
    std::vector<Capture> captures_;
};

}  // namespace tulip
