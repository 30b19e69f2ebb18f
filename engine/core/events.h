// Events: touch (one finger, one-by-one listeners), keyboard and accelerometer listeners, and
// their dispatcher. Touch listeners either belong to a node (scene-graph priority: the node drawn
// last is asked first) or have a fixed priority (below 0: before all node listeners, above 0:
// after them; lower first). touchBegan answers whether the listener claims the touch; moved,
// ended and cancelled go only to claimers; a claiming listener that swallows stops the began
// round. A listener whose node is gone or not running never fires. Adding and removing
// listeners while an event is being dispatched is safe.
// Depends on node.h.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/geometry.h"

namespace tulip {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;       // design coordinates, origin bottom left
    Vec2 startLocation;  // where it began
    Vec2 previousLocation;
    Vec2 getLocation() const { return location; }
};

enum class KeyCode {
    Unknown,
    Back,
    Backspace,
    Escape,
    Space,
    Enter,
    Left,
    Right,
    Up,
    Down,
    F1,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

struct Acceleration {
    double x = 0, y = 0, z = 0;  // in g
    double timestamp = 0;
};

struct TouchListener {
    std::function<bool(Touch&)> onTouchBegan;
    std::function<void(Touch&)> onTouchMoved;
    std::function<void(Touch&)> onTouchEnded;
    std::function<void(Touch&)> onTouchCancelled;
    bool swallowTouches = false;
};

struct KeyboardListener {
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
};

struct AccelerationListener {
    std::function<void(const Acceleration&)> onAcceleration;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
public:
    using ListenerId = unsigned long;

    ListenerId addTouchListener(TouchListener listener, Node* node);
    ListenerId addTouchListenerWithFixedPriority(TouchListener listener, int priority);
    ListenerId addKeyboardListener(KeyboardListener listener, Node* node);
    ListenerId addAccelerationListener(AccelerationListener listener, Node* node);
    void removeListener(ListenerId id);
    void removeListenersForNode(const Node* node);
    void removeAllEventListeners();
    // Every listener except those of nodes inside the tree under root (a scene about to be run
    // keeps what its screens registered while they were set up).
    void removeAllEventListenersExcept(const Node* root);
    size_t listenerCount() const;

    // Input from the platform (design coordinates).
    void dispatchTouch(TouchPhase phase, Vec2 location);
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchAcceleration(const Acceleration& sample);

    void setAccelerometerEnabled(bool enabled) { accelerometerEnabled_ = enabled; }
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }
    // Off during scene transitions, as no press may start a second change.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // A panel of the host's over the whole game (an interstitial ad) takes every touch: while
    // covered no touch begins; one already in progress ends as usual.
    void setCovered(bool covered) { covered_ = covered; }
    bool isCovered() const { return covered_; }

private:
    enum class Kind { Touch, Keyboard, Acceleration };
    struct Entry {
        ListenerId id;
        Kind kind;
        TouchListener touch;
        KeyboardListener keyboard;
        AccelerationListener acceleration;
        std::weak_ptr<Node> node;
        bool hasNode = false;
        int fixedPriority = 0;
        bool removed = false;
    };
    ListenerId add(Entry entry, Node* node);
    bool isLive(const Entry& e) const;
    std::vector<std::shared_ptr<Entry>> touchOrder() const;

    std::vector<std::shared_ptr<Entry>> entries_;
    std::vector<std::shared_ptr<Entry>> claimers_;
    Touch touch_;
    bool touchActive_ = false;
    ListenerId nextId_ = 1;
    bool accelerometerEnabled_ = false;
    bool enabled_ = true;
    bool covered_ = false;
};

}  // namespace tulip
