#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/action.h"
#include "engine/core/node.h"

namespace tulip {

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() { clear(); }

Scheduler::Entry* Scheduler::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

Scheduler::Entry& Scheduler::entryFor(Node* target) {
    if (Entry* entry = find(target)) return *entry;
    auto entry = std::make_unique<Entry>();
    entry->target = target->weak_from_this().lock();
    Entry& made = *entry;
    index_[target] = &made;
    entries_.push_back(std::move(entry));
    return made;
}

void Scheduler::addAction(std::shared_ptr<Action> action, Node* target) {
    // Only nodes made through shared ownership (Node::create) can be held while they run.
    if (!action || !target || target->weak_from_this().expired()) return;
    Entry& entry = entryFor(target);
    action->startWithTarget(target);
    entry.actions.push_back(std::move(action));
    ++entry.liveActions;
}

// Empties the slot; an action taken out during a step lives on until the step is over, since
// it may be the one whose step is running.
void Scheduler::dropAction(Entry& entry, size_t slot) {
    std::shared_ptr<Action> action = std::move(entry.actions[slot]);
    entry.actions[slot].reset();
    --entry.liveActions;
    markForSweep(entry);
    action->stop();
    if (updating_) retiredActions_.push_back(std::move(action));
}

void Scheduler::removeAllActions(Node* target) {
    Entry* entry = find(target);
    if (!entry || entry->liveActions == 0) return;
    std::vector<std::shared_ptr<Action>> stopped;
    stopped.reserve(entry->liveActions);
    for (auto& slot : entry->actions)
        if (slot) stopped.push_back(std::move(slot));
    for (auto& slot : entry->actions) slot.reset();
    entry->liveActions = 0;
    markForSweep(*entry);
    for (auto& action : stopped) action->stop();
    if (updating_) std::move(stopped.begin(), stopped.end(), std::back_inserter(retiredActions_));
}

void Scheduler::removeAction(Action* action, Node* target) {
    Entry* entry = find(target);
    if (!entry || !action) return;
    for (size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i].get() == action) return dropAction(*entry, i);
}

void Scheduler::removeActionByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i] && entry->actions[i]->tag() == tag) return dropAction(*entry, i);
}

size_t Scheduler::actionCount(const Node* target) const {
    Entry* entry = find(target);
    return entry ? entry->liveActions : 0;
}

void Scheduler::addTimer(Node* target, std::function<void(float)> callback, float interval, unsigned repeats,
                         float delay, const std::string& key) {
    if (!target || !callback || target->weak_from_this().expired()) return;
    Entry& entry = entryFor(target);
    for (auto& t : entry.timers) {
        if (t->key == key && !t->removed) {
            // Rescheduling a key changes its interval, as engines do.
            t->interval = interval;
            return;
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->repeatsLeft = repeats;
    timer->delay = delay;
    timer->waitingForDelay = delay > 0;
    entry.timers.push_back(std::move(timer));
}

// A timer removed during a step may be the one whose call-back is running: it is only marked,
// and swept when the step is over.
void Scheduler::markTimerRemoved(Entry& entry, Timer& timer) {
    timer.removed = true;
    markForSweep(entry);
}

void Scheduler::markForSweep(Entry& entry) {
    entry.needsSweep = true;
    sweepDue_ = true;
}

void Scheduler::removeTimer(Node* target, const std::string& key) {
    Entry* entry = find(target);
    if (!entry) return;
    for (auto& t : entry->timers)
        if (t->key == key) markTimerRemoved(*entry, *t);
    if (!updating_) std::erase_if(entry->timers, [](auto& t) { return t->removed; });
}

void Scheduler::removeAllTimers(Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (auto& t : entry->timers) markTimerRemoved(*entry, *t);
    if (!updating_) entry->timers.clear();
}

void Scheduler::addUpdateHook(const std::string& key, std::function<void(float)> hook) {
    removeUpdateHook(key);
    hooks_.push_back(std::make_unique<Hook>(Hook{key, std::move(hook)}));
}

void Scheduler::removeUpdateHook(const std::string& key) {
    for (auto& h : hooks_)
        if (h->key == key) h->removed = true;
    if (!updating_) std::erase_if(hooks_, [](auto& h) { return h->removed; });
}

void Scheduler::stepActions(Entry& entry, float dt) {
    unsigned generation = generation_;
    // Actions added during the step wait for the next frame.
    size_t count = entry.actions.size();
    for (size_t i = 0; i < count && generation == generation_; ++i) {
        Action* action = entry.actions[i].get();
        if (!action) continue;
        action->step(dt);
        // The step may have removed it (or cleared everything).
        if (generation == generation_ && entry.actions[i].get() == action && action->isDone()) dropAction(entry, i);
    }
}

void Scheduler::stepTimers(Entry& entry, float dt) {
    unsigned generation = generation_;
    size_t count = entry.timers.size();
    for (size_t i = 0; i < count && generation == generation_; ++i) {
        Timer& t = *entry.timers[i];
        if (t.removed) continue;
        t.elapsed += dt;
        if (t.waitingForDelay) {
            if (t.elapsed + 1e-6f < t.delay) continue;
            t.waitingForDelay = false;
            t.elapsed -= t.delay;
        } else if (t.elapsed + 1e-6f < t.interval) {
            continue;
        } else {
            t.elapsed -= t.interval;
        }
        float fired = t.interval > 0 ? t.interval : dt;
        if (t.repeatsLeft != ~0u && --t.repeatsLeft == 0) markTimerRemoved(entry, t);
        t.callback(fired);
    }
}

void Scheduler::update(float dt) {
    ++updating_;
    unsigned generation = generation_;
    size_t hookCount = hooks_.size();
    for (size_t i = 0; i < hookCount && generation == generation_; ++i)
        if (!hooks_[i]->removed) hooks_[i]->run(dt);

    // Targets added during this step wait for the next frame.
    size_t count = entries_.size();
    for (size_t i = 0; i < count && generation == generation_; ++i) {
        Entry& entry = *entries_[i];
        if (!entry.target->isRunning()) continue;
        stepActions(entry, dt);
        if (generation == generation_) stepTimers(entry, dt);
    }
    if (--updating_ == 0) sweep();
}

// Drops the emptied slots and forgets targets with nothing left to run, releasing the hold on
// them. What is released is freed last, when the lists are whole again: a freed node may call
// back into the scheduler.
void Scheduler::sweep() {
    std::vector<std::shared_ptr<Action>> actions = std::move(retiredActions_);
    retiredActions_.clear();
    std::vector<std::unique_ptr<Entry>> retired = std::move(retired_);
    retired_.clear();
    std::erase_if(hooks_, [](auto& h) { return h->removed; });
    // A target is only ever emptied through a removal, which asks for the sweep.
    if (!sweepDue_) return;
    sweepDue_ = false;
    std::vector<std::shared_ptr<Node>> released;
    std::erase_if(entries_, [&](std::unique_ptr<Entry>& entry) {
        if (entry->needsSweep) {
            std::erase(entry->actions, nullptr);
            std::erase_if(entry->timers, [](auto& t) { return t->removed; });
            entry->needsSweep = false;
        }
        if (entry->liveActions || !entry->timers.empty()) return false;
        index_.erase(entry->target.get());
        released.push_back(std::move(entry->target));
        return true;
    });
}

void Scheduler::clear() {
    ++generation_;
    index_.clear();
    for (auto& h : hooks_) h->removed = true;
    if (updating_) {
        // The step in progress still walks these; they go when it is over.
        std::move(entries_.begin(), entries_.end(), std::back_inserter(retired_));
        entries_.clear();
        return;
    }
    auto old = std::move(entries_);
    entries_.clear();
    hooks_.clear();
}

}  // namespace tulip
