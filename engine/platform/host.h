// Host: the platform hooks that lie outside the engine's scene graph. The message bridge to the
// phone app's host side (JSON texts both ways, traced "bridge_out" and "bridge_in"), and the
// open-URL operation (traced "url"). A front-end (desktop stand-in, JNI entry) installs the
// handlers; without one, messages and addresses go nowhere.
// Depends on trace.h.
#pragma once

#include <functional>
#include <string>

namespace tulip {

class Host {
public:
    static Host& instance();

    // Game to host.
    void setMessageSender(std::function<void(const std::string& json)> sender) { sender_ = std::move(sender); }
    void sendMessage(const std::string& json);
    // Host to game (main thread).
    void setMessageReceiver(std::function<void(const std::string& json)> receiver) { receiver_ = std::move(receiver); }
    void receiveMessage(const std::string& json);

    void setUrlOpener(std::function<void(const std::string& url)> opener) { opener_ = std::move(opener); }
    void openUrl(const std::string& url);

private:
    std::function<void(const std::string&)> sender_;
    std::function<void(const std::string&)> receiver_;
    std::function<void(const std::string&)> opener_;
};

}  // namespace tulip
