// Scheduler: the running actions and timed call-backs of every node, stepped once per frame in
// frame time. A target with actions or timers is held (kept alive) until they finish or the
// target is cleaned up; targets that are not running (not on the running scene) do not advance.
// Adding or removing actions and timers from inside a step is safe: a removal leaves an empty
// slot that the end of the step sweeps away, and what is added during a step waits for the next
// frame. Stepping walks the targets in the order they were first scheduled, with no copies and
// no look-ups by target.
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
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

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
    size_t targetCount() const { return index_.size(); }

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
        std::vector<std::shared_ptr<Action>> actions;  // a removed action leaves a null slot
        std::vector<std::unique_ptr<Timer>> timers;    // a removed timer stays, marked, until swept
        size_t liveActions = 0;
        bool needsSweep = false;
    };
    struct Hook {
        std::string key;
        std::function<void(float)> run;
        bool removed = false;
    };
    Entry* find(const Node* target) const;
    Entry& entryFor(Node* target);
    void dropAction(Entry& entry, size_t slot);
    void markTimerRemoved(Entry& entry, Timer& timer);
    void markForSweep(Entry& entry);
    void stepActions(Entry& entry, float dt);
    void stepTimers(Entry& entry, float dt);
    void sweep();

    std::unordered_map<const Node*, Entry*> index_;
    std::vector<std::unique_ptr<Entry>> entries_;  // first-scheduled order, so stepping is repeatable
    std::vector<std::unique_ptr<Hook>> hooks_;
    bool sweepDue_ = false;
    // Bumped by clear(): a step in progress stops walking entries that are gone.
    unsigned generation_ = 0;
    // Entries cleared while a step walked them; freed when the step is over.
    std::vector<std::unique_ptr<Entry>> retired_;
    // Actions taken out while a step ran; freed when the step is over.
    std::vector<std::shared_ptr<Action>> retiredActions_;
    int updating_ = 0;
};

}  // namespace tulip
