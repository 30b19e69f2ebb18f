/*
 * Builds outgoing JSON texts for the host and dispatches incoming ones to registered call-backs.
 * An outgoing message is handed over only if its whole text could be built. An incoming one passes
 * through parsing, the name lookup and the banner check before an operation is queued on its
 * target node. install() has to run before the host's messages can arrive here.
 */
#include "game/promo/NativeBridge.h"

#include <jansson.h>

#include <cstdlib>
#include <memory>

#include "engine/core/action.h"
#include "engine/core/log.h"
#include "engine/platform/host.h"
#include "game/promo/BannerSizeReport.h"

namespace {

constexpr const char* kNameKey = "calling_method_name";
constexpr const char* kParamsKey = "calling_method_params";

struct JsonDeleter {
    void operator()(json_t* value) const { json_decref(value); }
};
using JsonPtr = std::unique_ptr<json_t, JsonDeleter>;

}  // namespace

std::string NativeBridge::messageText(const std::string& name, const BridgeValue* params) {
    if (name.empty()) return {};
    JsonPtr message(json_object());
    json_t* nameValue = json_stringn(name.data(), name.size());
    // json_object_set_new takes over the value's reference even on failure, so nothing but the
    // message object needs releasing, which JsonPtr does on return.
    if (!nameValue || json_object_set_new(message.get(), kNameKey, nameValue) != 0) {
        tulip::log("bridge: message name is not UTF-8; not sent");
        return {};
    }
    if (params) {
        json_t* paramsValue = params->toJson();
        if (!paramsValue || json_object_set_new(message.get(), kParamsKey, paramsValue) != 0) {
            tulip::log("bridge: parameters of %s are not UTF-8; not sent", name.c_str());
            return {};
        }
    }
    char* text = json_dumps(message.get(), JSON_COMPACT | JSON_ENSURE_ASCII | JSON_PRESERVE_ORDER);
    if (!text) return {};
    std::string result(text);
    // json_dumps returns memory from Jansson's allocator, malloc by default, which the caller must
    // free.
    std::free(text);
    return result;
}

void NativeBridge::send(const std::string& name) {
    std::string text = messageText(name, nullptr);
    if (!text.empty()) tulip::Host::instance().sendMessage(text);
}

void NativeBridge::send(const std::string& name, const StringParams& params) {
    send(name, BridgeValue::strings(params));
}

void NativeBridge::send(const std::string& name, const BridgeValue& params) {
    std::string text = messageText(name, &params);
    if (!text.empty()) tulip::Host::instance().sendMessage(text);
}

BridgeCallbacks& NativeBridge::callbacks() {
    // Built on first use, so call-backs can be registered without any set-up call before.
    static BridgeCallbacks registry;
    return registry;
}

void NativeBridge::addCallback(const std::string& group, const std::string& name, tulip::Node* target,
                               BridgeCallbacks::Operation operation) {
    callbacks().add(group, name, target, std::move(operation));
}

void NativeBridge::removeCallbacks(const std::string& group) { callbacks().removeGroup(group); }

void NativeBridge::receive(const std::string& json) {
    json_error_t error;
    JsonPtr root(json_loadb(json.data(), json.size(), 0, &error));
    if (!root) {
        tulip::log("error: on line %d: %s", error.line, error.text);
        return;
    }
    // For a top-level array json_object_get returns null, which then fails the string test, so
    // such a text is dropped silently.
    const json_t* nameValue = json_object_get(root.get(), kNameKey);
    if (!json_is_string(nameValue)) return;
    std::string name(json_string_value(nameValue), json_string_length(nameValue));

    const BridgeCallbacks::Entry* entry = callbacks().find(name);
    // This comes before the banner check, so even a size report needs a registered name to be
    // applied.
    if (!entry) return;
    // Copied now: a reply sent below may reach code that changes the registry.
    std::weak_ptr<tulip::Node> target = entry->target;
    BridgeCallbacks::Operation operation = entry->operation;

    BridgeValue params = BridgeValue::fromJson(json_object_get(root.get(), kParamsKey));
    // find() gives nothing unless the parameters are a dictionary. A size report uses up the
    // message: the operation registered under its name is not run.
    if (const BridgeValue* banner = params.find(BannerSizeReport::kHeightKey)) {
        BannerSizeReport::apply(*banner);
        return;
    }
    std::shared_ptr<tulip::Node> node = target.lock();
    if (!node || !operation) return;
    // The action may run after this function has returned, so it holds its own copies of the
    // operation and parameters. It holds the node weakly and locks it again when it runs; a strong
    // handle would keep a closed screen alive for as long as the action exists.
    node->runAction(tulip::call([target, operation, params] {
        if (std::shared_ptr<tulip::Node> alive = target.lock()) operation(alive.get(), params);
    }));
}

void NativeBridge::install() {
    tulip::Host::instance().setMessageReceiver([](const std::string& json) { receive(json); });
}
