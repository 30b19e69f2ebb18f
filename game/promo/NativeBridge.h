// NativeBridge: the game's side of the message channel to the phone app's host side. Sends named
// messages as one compact JSON text ({"calling_method_name": ..., "calling_method_params": ...},
// non-ASCII escaped) through the engine's Host hook, keeps the call-back registry, and handles the
// host's incoming texts: a banner-size report is applied at once, any other call is run as a
// one-shot action on its registered target if that target still exists.
// Depends on Host, Store, Director, actions, Jansson. Main thread only. Knows nothing of JNI.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/promo/BridgeCallbacks.h"
#include "game/promo/BridgeValue.h"

class NativeBridge {
public:
    using StringParams = std::vector<std::pair<std::string, std::string>>;

    // A message without parameters. An empty name is not sent.
    static void send(const std::string& name);
    // With parameters: a dictionary of strings, or any value (nothing goes out as null).
    static void send(const std::string& name, const StringParams& params);
    static void send(const std::string& name, const BridgeValue& params);
    // The exact text send() would hand to the host; empty when nothing would be sent.
    static std::string messageText(const std::string& name, const BridgeValue* params);

    // Appends an entry; callers remove their group first so that each group holds one entry.
    static void addCallback(const std::string& group, const std::string& name, tulip::Node* target,
                            BridgeCallbacks::Operation operation);
    // The usual form: a member operation of the target's own class.
    template <class T>
    static void addCallback(const std::string& group, const std::string& name, T* target,
                            void (T::*operation)(tulip::Node*, const BridgeValue&)) {
        addCallback(group, name, static_cast<tulip::Node*>(target),
                    [operation](tulip::Node* node, const BridgeValue& params) {
                        (static_cast<T*>(node)->*operation)(node, params);
                    });
    }
    static void removeCallbacks(const std::string& group);
    static BridgeCallbacks& callbacks();

    // The incoming entry: one JSON text from the host side.
    static void receive(const std::string& json);
    // Makes receive() the Host's message receiver. Called at application launch.
    static void install();
};
