#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/action.h"
#include "engine/core/node.h"

namespace tulip {

Scheduler::Entry& Scheduler::entryFor(Node* target) {
    auto it = entries_.find(target);
    if (it != entries_.end()) return it->second;
    Entry& entry = entries_[target];
    entry.target = target->weak_from_this().lock();
    order_.push_back(target);
    return entry;
}

void Scheduler::addAction(std::shared_ptr<Action> action, Node* target) {
    // Only nodes made through shared ownership (Node::create) can be held while they run.
    if (!action || !target || target->weak_from_this().expired()) return;
    Entry& entry = entryFor(target);
    action->startWithTarget(target);
    entry.actions.push_back(std::move(action));
}

void Scheduler::removeAllActions(Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    auto actions = std::move(it->second.actions);
    it->second.actions.clear();
    for (auto& a : actions) a->stop();
}

void Scheduler::removeAction(Action* action, Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    auto& list = it->second.actions;
    auto found = std::find_if(list.begin(), list.end(), [action](auto& a) { return a.get() == action; });
    if (found == list.end()) return;
    auto keep = *found;
    list.erase(found);
    keep->stop();
}

void Scheduler::removeActionByTag(int tag, Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    auto& list = it->second.actions;
    auto found = std::find_if(list.begin(), list.end(), [tag](auto& a) { return a->tag() == tag; });
    if (found == list.end()) return;
    auto keep = *found;
    list.erase(found);
    keep->stop();
}

size_t Scheduler::actionCount(const Node* target) const {
    auto it = entries_.find(target);
    return it == entries_.end() ? 0 : it->second.actions.size();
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
    auto timer = std::make_shared<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->repeatsLeft = repeats;
    timer->delay = delay;
    timer->waitingForDelay = delay > 0;
    entry.timers.push_back(std::move(timer));
}

void Scheduler::removeTimer(Node* target, const std::string& key) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    for (auto& t : it->second.timers)
        if (t->key == key) t->removed = true;
    std::erase_if(it->second.timers, [](auto& t) { return t->removed; });
}

void Scheduler::removeAllTimers(Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    for (auto& t : it->second.timers) t->removed = true;
    it->second.timers.clear();
}

void Scheduler::addUpdateHook(const std::string& key, std::function<void(float)> hook) {
    removeUpdateHook(key);
    hooks_.emplace_back(key, std::move(hook));
}

void Scheduler::removeUpdateHook(const std::string& key) {
    std::erase_if(hooks_, [&key](auto& h) { return h.first == key; });
}

void Scheduler::stepTimers(Entry& entry, float dt) {
    auto timers = entry.timers;
    for (auto& t : timers) {
        if (t->removed) continue;
        t->elapsed += dt;
        if (t->waitingForDelay) {
            if (t->elapsed + 1e-6f < t->delay) continue;
            t->waitingForDelay = false;
            t->elapsed -= t->delay;
        } else if (t->elapsed + 1e-6f < t->interval) {
            continue;
        } else {
            t->elapsed -= t->interval;
        }
        float fired = t->interval > 0 ? t->interval : dt;
        if (t->repeatsLeft != ~0u && --t->repeatsLeft == 0) t->removed = true;
        t->callback(fired);
    }
    std::erase_if(entry.timers, [](auto& t) { return t->removed; });
}

void Scheduler::update(float dt) {
    auto hooks = hooks_;
    for (auto& h : hooks) h.second(dt);

    // Targets added during this step wait for the next frame.
    std::vector<const Node*> targets = order_;
    for (const Node* key : targets) {
        auto it = entries_.find(key);
        if (it == entries_.end()) continue;
        std::shared_ptr<Node> target = it->second.target;  // alive through its own step
        if (!target->isRunning()) continue;
        auto actions = it->second.actions;
        for (auto& action : actions) {
            auto again = entries_.find(key);
            if (again == entries_.end()) break;
            auto& live = again->second.actions;
            if (std::find(live.begin(), live.end(), action) == live.end()) continue;
            action->step(dt);
            if (action->isDone()) {
                auto entry = entries_.find(key);
                if (entry == entries_.end()) break;
                auto& list = entry->second.actions;
                auto pos = std::find(list.begin(), list.end(), action);
                if (pos != list.end()) {
                    list.erase(pos);
                    action->stop();
                }
            }
        }
        auto entry = entries_.find(key);
        if (entry != entries_.end()) stepTimers(entry->second, dt);
    }
    // Forget targets with nothing left to run, releasing the hold on them.
    std::vector<std::shared_ptr<Node>> released;
    std::erase_if(order_, [&](const Node* key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return true;
        if (!it->second.actions.empty() || !it->second.timers.empty()) return false;
        released.push_back(std::move(it->second.target));
        entries_.erase(it);
        return true;
    });
}

void Scheduler::clear() {
    auto old = std::move(entries_);
    entries_.clear();
    order_.clear();
    hooks_.clear();
}

}  // namespace tulip
