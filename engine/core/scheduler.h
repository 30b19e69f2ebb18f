// Scheduler: the running actions and timed call-backs of every node, stepped once per frame in
// frame time. A target with actions or timers is held (kept alive) until they finish or the
// target is cleaned up; targets that are not running (not on the running scene) do not advance.
// Adding or removing actions and timers from inside a step is safe.
// Depends on node.h, action.h.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tulip {

class Node;
class Action;

class Scheduler {
public:
    void addAction(std::shared_ptr<Action> action, Node* target);
    void removeAllActions(Node* target);
    void removeAction(Action* action, Node* target);
    void removeActionByTag(int tag, Node* target);
    size_t actionCount(const Node* target) const;

    void addTimer(Node* target, std::function<void(float)> callback, float interval,
                  unsigned repeats, float delay, const std::string& key);
    void removeTimer(Node* target, const std::string& key);
    void removeAllTimers(Node* target);

    // Global per-frame hooks that do not belong to a node (transitions, physics).
    void addUpdateHook(const std::string& key, std::function<void(float)> hook);
    void removeUpdateHook(const std::string& key);

    void update(float dt);
    void clear();
    size_t targetCount() const { return entries_.size(); }

private:
    struct Timer {
        std::string key;
        std::function<void(float)> callback;
        float interval;
        unsigned repeatsLeft;  // ~0u: forever
        float delay;
        float elapsed = 0;
        bool waitingForDelay;
        bool removed = false;
    };
    struct Entry {
        std::shared_ptr<Node> target;
        std::vector<std::shared_ptr<Action>> actions;
        std::vector<std::shared_ptr<Timer>> timers;
    };
    Entry& entryFor(Node* target);
    void stepTimers(Entry& entry, float dt);

    std::unordered_map<const Node*, Entry> entries_;
    std::vector<const Node*> order_;  // insertion order, so stepping is repeatable
    std::vector<std::pair<std::string, std::function<void(float)>>> hooks_;
};

}  // namespace tulip
