/*
 * Keeps all listeners in one list of shared entries and passes each touch, key press and tilt
 * sample to the live ones. The start of a touch ranks the touch listeners by drawing order and
 * collects those that claim it; its later phases go to these claimers alone, until it ends or is
 * cancelled. Dispatch loops walk copies of the lists, and removal flags an entry before erasing
 * it, so call-backs may add and remove listeners in mid-round.
 */
#include "engine/core/events.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace tulip {

namespace {

// A node's place in drawing order (the walk of Node::visit) as the keys of the siblings on its
// path from the scene, the node itself last: children of negative z-order are drawn before their
// parent, the others after it, so the parent stands among its children as z-order 0 before any
// arrival. Paths compare as drawing order does. Empty when the node is not on the scene.
using DrawingPath = std::vector<std::pair<int, unsigned long>>;

// A child with z-order 2 and arrival 7 in a layer of z-order 0 and arrival 5 gets
// {0,5},{2,7},{0,0}; the layer itself gets {0,5},{0,0}. The child's path is greater, so it is
// drawn later. With z-order -1 it would be smaller and the child would come before its layer.
DrawingPath drawingPath(const Node* node, const Node* scene) {
    DrawingPath path{{0, 0}};
    for (; node && node != scene; node = node->parent()) path.emplace_back(node->localZOrder(), node->orderOfArrival());
    // The walk ran past the topmost parent without meeting the scene, or there is no scene yet.
    if (!node || !scene) return {};
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

EventDispatcher::ListenerId EventDispatcher::add(Entry entry, Node* node) {
    entry.id = nextId_++;
    if (node) {
        // A weak reference, so that a listener does not keep its node alive.
        entry.node = node->weak_from_this();
        // Needed beside the weak reference, since an expired one looks the same as one never set;
        // without it a listener whose node is gone would pass for one without a node.
        entry.hasNode = true;
    }
    entries_.push_back(std::make_shared<Entry>(std::move(entry)));
    return entries_.back()->id;
}

EventDispatcher::ListenerId EventDispatcher::addTouchListener(TouchListener listener, Node* node) {
    Entry e{};
    e.kind = Kind::Touch;
    e.touch = std::move(listener);
    return add(std::move(e), node);
}

EventDispatcher::ListenerId EventDispatcher::addTouchListenerWithFixedPriority(TouchListener listener, int priority) {
    Entry e{};
    e.kind = Kind::Touch;
    e.touch = std::move(listener);
    // Zero counts as 1, so it comes after the node listeners and ties with priority 1, the earlier
    // added going first.
    e.fixedPriority = priority == 0 ? 1 : priority;
    return add(std::move(e), nullptr);
}

EventDispatcher::ListenerId EventDispatcher::addKeyboardListener(KeyboardListener listener, Node* node) {
    Entry e{};
    e.kind = Kind::Keyboard;
    e.keyboard = std::move(listener);
    return add(std::move(e), node);
}

EventDispatcher::ListenerId EventDispatcher::addAccelerationListener(AccelerationListener listener, Node* node) {
    Entry e{};
    e.kind = Kind::Acceleration;
    e.acceleration = std::move(listener);
    return add(std::move(e), node);
}

void EventDispatcher::removeListener(ListenerId id) {
    // The flag comes before the erase because a dispatch under way, or an open touch, may still
    // hold the entry; isLive then rejects it.
    for (auto& e : entries_)
        if (e->id == id) e->removed = true;
    std::erase_if(entries_, [](auto& e) { return e->removed; });
}

void EventDispatcher::removeListenersForNode(const Node* node) {
    for (auto& e : entries_) {
        auto n = e->node.lock();
        // Listeners whose node has already been destroyed are swept out on the same pass.
        if (e->hasNode && (n.get() == node || !n)) e->removed = true;
    }
    std::erase_if(entries_, [](auto& e) { return e->removed; });
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
    // The rest of a touch still open then reaches nobody.
    claimers_.clear();
}

void EventDispatcher::removeAllEventListenersExcept(const Node* root) {
    auto inTree = [root](const Node* node) {
        for (; node; node = node->parent())
            if (node == root) return true;
        return false;
    };
    for (auto& e : entries_) {
        auto n = e->node.lock();
        // Fixed-priority listeners belong to no node, so they go too, as do those whose node is
        // gone.
        if (!e->hasNode || !inTree(n.get())) e->removed = true;
    }
    std::erase_if(entries_, [](auto& e) { return e->removed; });
    // A claimer inside the kept tree still receives the rest of its touch.
    std::erase_if(claimers_, [](auto& e) { return e->removed; });
}

size_t EventDispatcher::listenerCount() const { return entries_.size(); }

bool EventDispatcher::isLive(const Entry& e) const {
    if (e.removed) return false;
    if (!e.hasNode) return true;
    auto node = e.node.lock();
    return node && node->isRunning();
}

std::vector<std::shared_ptr<EventDispatcher::Entry>> EventDispatcher::touchOrder() const {
    // Fixed priorities below 0, then nodes drawn last first (those off the scene after them), then
    // fixed priorities above 0.
    struct Ranked {
        std::shared_ptr<Entry> entry;
        int group;
        int priority;
        DrawingPath path;
    };
    // Null before the first scene runs; every node path is then empty and all node listeners land
    // in group 2.
    const Node* scene = Director::instance().runningScene();
    std::vector<Ranked> ranked;
    for (auto& e : entries_) {
        if (e->kind != Kind::Touch || !isLive(*e)) continue;
        if (!e->hasNode)
            ranked.push_back({e, e->fixedPriority < 0 ? 0 : 3, e->fixedPriority, {}});
        else if (DrawingPath path = drawingPath(e->node.lock().get(), scene); !path.empty())
            ranked.push_back({e, 1, 0, std::move(path)});
        else
            ranked.push_back({e, 2, 0, {}});
    }
    // Example: priority -5 (group 0), then the node drawn last and the one beneath it (group 1),
    // then priority 3 (group 3). The sort is stable, so equals, such as two listeners of one node,
    // keep the order in which they were added.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.path > b.path;
    });
    std::vector<std::shared_ptr<Entry>> list;
    list.reserve(ranked.size());
    for (auto& r : ranked) list.push_back(std::move(r.entry));
    return list;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Vec2 location) {
    if (!std::isfinite(location.x) || !std::isfinite(location.y)) {
        log("input: a touch at a point that is not a finite number is dropped");
        return;
    }
    // While input is off or covered no touch may begin, but an open one still runs its course, so
    // that its claimers are not left waiting for an end.
    if (!enabled_ || covered_) {
        if (phase == TouchPhase::Began) return;
        if (!touchActive_) return;
    }
    if (phase == TouchPhase::Began) {
        // A new finger ends any touch still open (one finger only).
        if (touchActive_) dispatchTouch(TouchPhase::Cancelled, touch_.location);
        touch_ = Touch{};
        touch_.location = touch_.startLocation = touch_.previousLocation = location;
        touchActive_ = true;
        claimers_.clear();
        // The order is fixed here for the whole round; a listener added by a call-back waits for
        // the next touch.
        for (auto& e : touchOrder()) {
            // Checked again although touchOrder did so, as an earlier call-back in this round may
            // have removed the listener or stopped its node.
            if (!isLive(*e) || !e->touch.onTouchBegan) continue;
            // Each listener gets its own copy, so changes it makes to the touch reach neither the
            // others nor later phases.
            Touch copy = touch_;
            if (e->touch.onTouchBegan(copy)) {
                claimers_.push_back(e);
                // Swallowing counts only together with a claim; a listener that claims without it
                // lets those below be asked as well.
                if (e->touch.swallowTouches) break;
            }
        }
        return;
    }
    // Moves and ends without an open touch are dropped, such as those following a cancel.
    if (!touchActive_) return;
    touch_.previousLocation = touch_.location;
    touch_.location = location;
    // A call-back may empty claimers_, for instance through removeAllEventListeners, so the loop
    // needs its own list.
    auto claimers = claimers_;
    for (auto& e : claimers) {
        if (!isLive(*e)) continue;
        Touch copy = touch_;
        switch (phase) {
            case TouchPhase::Moved:
                if (e->touch.onTouchMoved) e->touch.onTouchMoved(copy);
                break;
            case TouchPhase::Ended:
                if (e->touch.onTouchEnded) e->touch.onTouchEnded(copy);
                break;
            case TouchPhase::Cancelled:
                // A listener without a cancel handler is told that the touch ended, so it can
                // still let go of what it holds.
                if (e->touch.onTouchCancelled) e->touch.onTouchCancelled(copy);
                else if (e->touch.onTouchEnded) e->touch.onTouchEnded(copy);
                break;
            case TouchPhase::Began:
                break;
        }
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        touchActive_ = false;
        claimers_.clear();
    }
}

// Unlike a touch, a key goes to every live keyboard listener in the order added; none can claim or
// swallow it, and covering the game does not hold it back.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    // The copy shares its entries with the list: additions wait for the next key, while removals
    // show at once through the flag.
    auto list = entries_;
    for (auto& e : list) {
        if (e->kind != Kind::Keyboard || !isLive(*e)) continue;
        auto& fn = pressed ? e->keyboard.onKeyPressed : e->keyboard.onKeyReleased;
        if (fn) fn(key);
    }
}

void EventDispatcher::dispatchAcceleration(const Acceleration& sample) {
    if (!std::isfinite(sample.x) || !std::isfinite(sample.y) || !std::isfinite(sample.z)) {
        log("input: a tilt sample that is not a finite number is dropped");
        return;
    }
    // Both switches must be on; the check above comes first, so a bad sample is logged even when
    // tilt is off.
    if (!accelerometerEnabled_ || !enabled_) return;
    auto list = entries_;
    for (auto& e : list) {
        if (e->kind != Kind::Acceleration || !isLive(*e)) continue;
        if (e->acceleration.onAcceleration) e->acceleration.onAcceleration(sample);
    }
}

}  // namespace tulip
