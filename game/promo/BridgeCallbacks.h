// BridgeCallbacks: the ordered list of call-backs the host side may name in its messages. Each
// entry has a group, a call-back name, a weakly held target node and the operation to run on it.
// Appending never removes an entry; removing a group removes all of its entries.
// Depends on node.h and BridgeValue. Does not parse messages or run anything itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "game/promo/BridgeValue.h"

class BridgeCallbacks {
public:
    using Operation = std::function<void(tulip::Node* target, const BridgeValue& params)>;

    struct Entry {
        std::string group;
        std::string name;
        // Weak: a registration must not keep a closed screen alive, nor reach it once it is freed.
        std::weak_ptr<tulip::Node> target;
        Operation operation;
    };

    void add(std::string group, std::string name, tulip::Node* target, Operation operation);
    void removeGroup(const std::string& group);
    // The earliest entry with exactly that name (its target may be gone), or nothing.
    const Entry* find(const std::string& name) const;
    const std::vector<Entry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};
