/*
 * Fetches two texts from the server, stores them and downloads the pictures they name.
 * callForLinks starts the requests; their completions parse the answers into exit_ and config_,
 * from which the downloads take their addresses. Each download runs as a batch whose id leads the
 * downloader's call-backs to the matching Picture entry. Results reach the rest of the game
 * through the store: a text, a file path and a done flag, which is set only after the file has
 * passed its checks.
 */
#include "game/promo/Promotion.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/png_file.h"
#include "engine/platform/file_utils.h"
#include "engine/store/store.h"
#include "game/app/SettingsKeys.h"
#include "game/promo/PictureCheck.h"

using tulip::Store;

// Ties one download together: its file, the settings that track it, the batch id that identifies
// its answers and the smallest usable size. The download, success and failure steps work from this
// entry, so one code path serves the three pictures.
struct Promotion::Picture {
    const char* fileName;
    const char* pathKey;
    const char* doneKey;
    const char* batch;
    // The stored text a failed download makes useless ("" for none).
    const char* textKey;
    picture_check::PictureSize minimum;
};

namespace {

// The 400 by 400 minimum follows from the exit panel, which cuts two columns and two rows of
// 200-pixel tiles; with a smaller sheet the last tile would reach past the edge.
const Promotion::Picture kExitPicture{"exitImage.png",
                                      settings::kExitImagePath,
                                      settings::kDownloadExitImageComplete,
                                      Promotion::kExitBatch,
                                      settings::kRulesExitMetaResponce,
                                      {400, 400}};
const Promotion::Picture kPromoPicture{"adImage.png",
                                       settings::kAdImagePath,
                                       settings::kDownloadAdImageComplete,
                                       Promotion::kPictureBatch,
                                       settings::kRulesMetaResponce,
                                       {1, 1}};
const Promotion::Picture kThumbPicture{"newImage.png",
                                       settings::kNewImagePath,
                                       settings::kDownloadThumbImageComplete,
                                       Promotion::kThumbBatch,
                                       "",
                                       {300, 300}};

// An unknown id gives null, and both download call-backs then return without touching the store.
const Promotion::Picture* pictureOfBatch(const std::string& batchId) {
    for (const Promotion::Picture* picture : {&kExitPicture, &kPromoPicture, &kThumbPicture})
        if (batchId == picture->batch) return picture;
    return nullptr;
}

std::string writablePathOf(const std::string& fileName) { return tulip::FileUtils::instance().writablePath() + fileName; }

// Status 200 alone counts as an answer: a transfer that succeeded with a 404 page or an empty 204
// must not replace the stored text.
bool answered(const tulip::HttpResponse& response) { return response.succeeded && response.status == 200; }

}  // namespace

Promotion& Promotion::instance() {
    static Promotion promotion;
    return promotion;
}

// The call-backs and limits are in place before a batch can start; the connection timeout is set
// later, with each batch.
Promotion::Promotion() : downloader_(std::make_unique<tulip::Downloader>()) {
    downloader_->setSuccessCallback([this](const std::string& batchId) { successCallback(batchId); });
    downloader_->setErrorCallback([this](const tulip::DownloadError& error) { errorCallback(error); });
    downloader_->setTimeout(kPictureTimeout);
    downloader_->setMaxBodyBytes(kMaxPictureBytes);
}

// Trailing slashes of the stored base are cut so that the join does not double them: "host//" and
// "/a" give "host/a". Without a stored base the result is empty, not a bare path.
std::string Promotion::serverUrl(const std::string& path) {
    std::string base = Store::instance().getString(kServerKey, "");
    if (base.empty()) return "";
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + path;
}

// The path is stored when a download starts, so its presence does not show that the picture
// arrived; the file is therefore read and checked on each call. The done flag is not consulted, so
// a caller that depends on it must test it separately, as the exit panel does through its
// exitImageReady argument. An unknown key gives "".
std::string Promotion::storedPicturePath(const char* pathKey) {
    for (const Picture* picture : {&kExitPicture, &kPromoPicture, &kThumbPicture}) {
        if (std::string_view(pathKey) != picture->pathKey) continue;
        std::string path = Store::instance().getString(pathKey, settings::kNoValue);
        if (path == settings::kNoValue || !picture_check::isUsablePngFile(path, picture->minimum)) return "";
        return path;
    }
    return "";
}

// The HTTP client is a shared instance, so its limits are set anew before each request and do not
// depend on what other code set last.
tulip::HttpClient& Promotion::preparedClient() {
    tulip::HttpClient& client = tulip::HttpClient::instance();
    client.setConnectTimeout(kConnectTimeout);
    client.setTimeout(kTextTimeout);
    client.setMaxBodyBytes(kMaxTextBytes);
    return client;
}

void Promotion::request(const char* path, std::weak_ptr<const void> owner, tulip::HttpClient::Completion completion) {
    preparedClient().get(serverUrl(path), kRequestTag, std::move(owner), std::move(completion));
}

// The pending request keeps just the member pointer and reaches the object through instance() when
// the answer comes.
void Promotion::sendRequest(const char* path, void (Promotion::*completion)(const tulip::HttpResponse&)) {
    preparedClient().get(serverUrl(path), kRequestTag,
                         [completion](const tulip::HttpResponse& response) { (instance().*completion)(response); });
}

void Promotion::callForLinks() {
    Store& store = Store::instance();
    // The exit text serves to find the exit picture, so it is not requested again once that
    // picture is complete.
    if (!store.getBool(settings::kDownloadExitImageComplete, false))
        sendRequest(kExitTextPath, &Promotion::onHttpRequestCompleted);
    // Both flags must be true to skip this request. With the ad picture complete but the loading
    // flag cleared by a failed text request, the configuration is asked for again.
    if (!(store.getBool(settings::kDownloadAdImageComplete, false) && store.getBool(settings::kLoadingImages, false)))
        sendRequest(kConfigPath, &Promotion::onHttpRequestCompleted2);
}

void Promotion::onHttpRequestCompleted(const tulip::HttpResponse& response) {
    Store& store = Store::instance();
    if (!answered(response)) {
        tulip::log("promotion: no exit text (status %ld) %s", response.status, response.error.c_str());
        store.setBool(settings::kLoadingImages, false);
        return;
    }
    // The raw text is kept because the exit panel parses it again from the store. It is stored
    // before it is known to parse; the panel makes no offer from a text that does not. A failed
    // request returns earlier and leaves the previous text in place.
    store.setString(settings::kRulesExitMetaResponce, response.body);
    std::optional<ExitPromotion> exit =
        promotion_text::parseExit(store.getString(settings::kRulesExitMetaResponce, ""));
    if (!exit) {
        tulip::log("promotion: the exit text has no four store ids and picture address");
        return;
    }
    // Must come before the download, which takes its address from exit_.
    exit_ = *exit;
    downLoadImageExit();
}

// Numbers missing from the text leave their stored settings unchanged, so a partial configuration
// updates just the values it carries.
PromotionConfig Promotion::applyConfig(const std::string& text) {
    PromotionConfig config = promotion_text::parseConfig(text);
    Store& store = Store::instance();
    if (config.useCase) store.setInt(settings::kUseCase, *config.useCase);
    if (config.load) store.setInt(settings::kLoad, *config.load);
    if (config.show) store.setInt(settings::kShow, *config.show);
    return config;
}

void Promotion::onHttpRequestCompleted2(const tulip::HttpResponse& response) {
    Store& store = Store::instance();
    if (!answered(response)) {
        tulip::log("promotion: no configuration (status %ld) %s", response.status, response.error.c_str());
        store.setBool(settings::kLoadingImages, false);
        return;
    }
    store.setString(settings::kRulesMetaResponce, response.body);
    // config_ has to be replaced before the downloads below start, since they read their addresses
    // from it.
    config_ = applyConfig(store.getString(settings::kRulesMetaResponce, ""));
    // The two pictures are independent: either address may be missing, and each download has its
    // own batch and started flag.
    if (!config_.thumbnailUrl.empty()) downLoadImageThumb();
    if (!config_.pictureUrl.empty()) downLoadImagePro();
}

void Promotion::downLoadImageExit() { downloadPicture(kExitPicture, exitDownloadStarted_, exit_.imageUrl); }

void Promotion::downLoadImagePro() { downloadPicture(kPromoPicture, promoDownloadStarted_, config_.pictureUrl); }

void Promotion::downLoadImageThumb() { downloadPicture(kThumbPicture, thumbDownloadStarted_, config_.thumbnailUrl); }

void Promotion::downloadPicture(const Picture& picture, bool& started, const std::string& url) {
    // The started flag belongs to the caller's picture and stops a second download of it. It is
    // set once an address has been accepted, so a refused address leaves the way open for a later
    // text with a usable one.
    if (started) return;
    if (!promotion_text::isWebAddress(url)) {
        tulip::log("promotion: no http/https address for %s", picture.fileName);
        return;
    }
    started = true;
    Store& store = Store::instance();
    // Cleared before the download begins, so that a file about to be overwritten does not still
    // count as complete.
    store.setBool(picture.doneKey, false);
    store.setString(picture.pathKey, writablePathOf(picture.fileName));
    downloadImageFromUrl({url}, {picture.fileName}, picture.batch);
}

// Addresses and file names are paired by index, and whatever the longer list has beyond the
// shorter one is ignored.
void Promotion::downloadImageFromUrl(const std::vector<std::string>& urls, const std::vector<std::string>& fileNames,
                                     const std::string& batchId) {
    Store::instance().setBool(settings::kLoadingImages, true);
    std::vector<tulip::DownloadUnit> units;
    for (size_t i = 0; i < urls.size() && i < fileNames.size(); ++i)
        units.push_back({urls[i], writablePathOf(fileNames[i]), urls[i]});
    downloader_->setConnectionTimeout(kConnectTimeout);
    downloader_->batchDownloadAsync(units, batchId);
}

// A finished transfer is not yet a usable picture, since the server may have sent something else.
// The done flag is set only when the file passes both the structure check and a real decode;
// otherwise the file is deleted and the download treated as failed.
void Promotion::successCallback(const std::string& batchId) {
    const Picture* picture = pictureOfBatch(batchId);
    if (!picture) return;
    std::string path = writablePathOf(picture->fileName);
    // The structure is checked first: a file that only looks like a PNG is never decoded.
    if (!picture_check::isUsablePngFile(path, picture->minimum) || !tulip::decodesAsPicture(path)) {
        tulip::log("promotion: %s is not a usable PNG picture", picture->fileName);
        std::error_code ignored;
        // The error_code form does not throw; if the file cannot be deleted, the picture is marked
        // as failed all the same.
        std::filesystem::remove(path, ignored);
        markFailed(*picture);
        return;
    }
    Store::instance().setBool(picture->doneKey, true);
}

void Promotion::errorCallback(const tulip::DownloadError& error) {
    const Picture* picture = pictureOfBatch(error.batchId);
    if (!picture) return;
    tulip::log("promotion: download of %s failed (status %ld) %s", picture->fileName, error.httpStatus,
               error.message.c_str());
    markFailed(*picture);
}

// Shared by transfer errors and unusable files. Once the exit or ad picture's flag is false, the
// next callForLinks requests its text again.
void Promotion::markFailed(const Picture& picture) {
    Store& store = Store::instance();
    // The first character is read directly, so an entry without a dependent text must hold an
    // empty string and not null.
    if (*picture.textKey) store.setString(picture.textKey, settings::kNoValue);
    store.setBool(picture.doneKey, false);
}
