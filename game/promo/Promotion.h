// Promotion: the one object that fetches the promotion server's two texts at start (the
// configuration and the exit-menu data), stores and parses them, writes the interstitial values,
// and downloads up to three pictures (exit icon sheet, thumbnail sheet, promotion picture) into
// the writable folder, each at most once per run. The exit menu and the main-menu overlay read
// what it stored. The server's base address is the stored string "promoServer"; without one every
// request fails at once. Pictures are written under fixed names only, and only a whole PNG counts
// as downloaded. Depends on the engine's HTTP client, downloader, store and files. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/net/downloader.h"
#include "engine/net/http_client.h"
#include "game/promo/PromotionConfig.h"

class Promotion {
public:
    static Promotion& instance();

    // Starts the two requests, each unless what it would bring is already complete.
    void callForLinks();

    void downLoadImagePro();
    void downLoadImageThumb();
    void downLoadImageExit();
    void downloadImageFromUrl(const std::vector<std::string>& urls, const std::vector<std::string>& fileNames,
                              const std::string& batchId);

    void onHttpRequestCompleted(const tulip::HttpResponse& response);   // exit text
    void onHttpRequestCompleted2(const tulip::HttpResponse& response);  // configuration
    void successCallback(const std::string& batchId);
    void errorCallback(const tulip::DownloadError& error);

    // The full address of a path on the promotion server ("" without a server).
    static std::string serverUrl(const std::string& path);
    // A GET of a path on the server with the promotion's time-outs and size cap, for a screen
    // that may be gone when the answer comes (owner: its weak handle).
    static void request(const char* path, std::weak_ptr<const void> owner, tulip::HttpClient::Completion completion);
    // Parses the configuration text and stores its three interstitial values (where they are
    // numbers; the stored ones stay otherwise).
    static PromotionConfig applyConfig(const std::string& text);
    // The stored path of a downloaded picture ("exitImagePath", "adImagePath", "newImagePath")
    // when it names a usable picture; "" otherwise.
    static std::string storedPicturePath(const char* pathKey);

    static constexpr const char* kServerKey = "promoServer";
    static constexpr const char* kExitTextPath = "/brisklumen_extra/universal/back_exit.xml";
    static constexpr const char* kConfigPath = "/brisklumen_extra/universal/start_universal_landscape.txt";
    static constexpr const char* kRequestTag = "Get Response";
    static constexpr double kConnectTimeout = 4.0;
    // The texts are a few hundred bytes; anything far larger is not a promotion text.
    static constexpr uint64_t kMaxTextBytes = 64 << 10;
    static constexpr uint64_t kMaxPictureBytes = 4 << 20;
    static constexpr double kTextTimeout = 10.0;
    static constexpr double kPictureTimeout = 30.0;

    static constexpr const char* kExitBatch = "exitLoader";
    static constexpr const char* kPictureBatch = "promotionLoader";
    static constexpr const char* kThumbBatch = "thumbLoader";

    // One of the three pictures: its file, settings, batch and smallest usable size.
    struct Picture;

private:
    Promotion();
    void downloadPicture(const Picture& picture, bool& started, const std::string& url);
    // A picture that did not arrive whole: its done flag off, the text that named it forgotten.
    static void markFailed(const Picture& picture);
    static tulip::HttpClient& preparedClient();
    static void sendRequest(const char* path, void (Promotion::*completion)(const tulip::HttpResponse&));

    std::unique_ptr<tulip::Downloader> downloader_;
    bool promoDownloadStarted_ = false;
    bool thumbDownloadStarted_ = false;
    bool exitDownloadStarted_ = false;
    ExitPromotion exit_;
    PromotionConfig config_;
};
