/*
 * Passes messages and addresses between the game and the installed handlers through one shared
 * instance. Tracing comes before the handler test, so traffic is recorded even with no handler,
 * and handlers run directly on the calling thread.
 */
#include "engine/platform/host.h"

#include "engine/core/trace.h"

namespace tulip {

Host& Host::instance() {
    static Host host;
    return host;
}

void Host::sendMessage(const std::string& json) {
    if (trace::enabled()) trace::Event("bridge_out").str("json", json).emit();
    if (sender_) sender_(json);
}

void Host::receiveMessage(const std::string& json) {
    if (trace::enabled()) trace::Event("bridge_in").str("json", json).emit();
    if (receiver_) receiver_(json);
}

void Host::openUrl(const std::string& url) {
    if (trace::enabled()) trace::Event("url").str("url", url).emit();
    if (opener_) opener_(url);
}

}  // namespace tulip
