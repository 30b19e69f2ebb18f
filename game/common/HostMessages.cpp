/*
 * Builds a JSON message from a name and optional string pairs and hands its text to the host; both
 * send() forms end in sendObject().
 */
#include "game/common/HostMessages.h"

#include <jansson.h>

#include <cstdlib>

#include "engine/platform/host.h"

namespace hostMessages {

namespace {

// Takes ownership of params, so it is released even when an empty name means nothing is sent.
void sendObject(const std::string& name, json_t* params) {
    if (name.empty()) {
        if (params) json_decref(params);
        return;
    }
    json_t* message = json_object();
    json_object_set_new(message, "calling_method_name", json_stringn(name.data(), name.size()));
    if (params) json_object_set_new(message, "calling_method_params", params);
    char* text = json_dumps(message, JSON_COMPACT | JSON_ENSURE_ASCII | JSON_PRESERVE_ORDER);
    // Also frees the name and params, whose references the object took over.
    json_decref(message);
    if (!text) return;
    tulip::Host::instance().sendMessage(text);
    std::free(text);
}

}  // namespace

void send(const std::string& name) { sendObject(name, nullptr); }

void send(const std::string& name, const Params& params) {
    json_t* object = json_object();
    // A key given twice keeps its last value.
    for (const auto& [key, value] : params)
        json_object_set_new(object, key.c_str(), json_stringn(value.data(), value.size()));
    sendObject(name, object);
}

}  // namespace hostMessages
