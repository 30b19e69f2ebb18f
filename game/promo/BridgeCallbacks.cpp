/*
 * Keeps call-backs in the order they were added, so a lookup by name gives the oldest match.
 */
#include "game/promo/BridgeCallbacks.h"

#include <algorithm>

void BridgeCallbacks::add(std::string group, std::string name, tulip::Node* target, Operation operation) {
    std::weak_ptr<tulip::Node> handle;
    if (target) handle = target->weak_from_this();
    entries_.push_back({std::move(group), std::move(name), std::move(handle), std::move(operation)});
}

void BridgeCallbacks::removeGroup(const std::string& group) {
    std::erase_if(entries_, [&](const Entry& entry) { return entry.group == group; });
}

// The pointer leads into the vector, so a later add or removal may invalidate it; copy what is
// needed first.
const BridgeCallbacks::Entry* BridgeCallbacks::find(const std::string& name) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.name == name; });
    return it == entries_.end() ? nullptr : &*it;
}
