// Host: the platform hooks that lie outside the engine's scene graph. The message bridge to the
// phone app's host side (JSON texts both ways, traced "bridge_out" and "bridge_in"), and the
// open-URL operation (traced "url"), and whether the host has an ad provider. A front-end (desktop
// stand-in, JNI entry) installs the handlers; without one, messages and addresses go nowhere.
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

    // The phone app shows interstitials and banners; a host without an ad provider says so before
    // the first scene runs, and the game then shows no loading screen.
    void setAdProvider(bool available) { adProvider_ = available; }
    bool hasAdProvider() const { return adProvider_; }

    // A kiosk host (a child's desktop) lets only a grown-up end the game: the exit panel then
    // offers no way to quit.
    void setQuitOffered(bool offered) { quitOffered_ = offered; }
    bool isQuitOffered() const { return quitOffered_; }

private:
    std::function<void(const std::string&)> sender_;
    std::function<void(const std::string&)> receiver_;
    std::function<void(const std::string&)> opener_;
    bool adProvider_ = true;
    bool quitOffered_ = true;
};

}  // namespace tulip
