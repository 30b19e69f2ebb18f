/*
 * Turns the server's two texts into plain structs, cutting them up as string views and copying
 * only what passes a check. Both parsers share split and the trimming helpers but treat bad input
 * differently: parseConfig carries on and leaves a bad field empty or off, while parseExit returns
 * nothing as soon as one part is missing or invalid. The views point into the caller's text and
 * must not outlive it; the returned structs own their strings.
 */
#include "game/promo/PromotionConfig.h"

#include <climits>
#include <vector>

#include "engine/net/url_scheme.h"

namespace promotion_text {

namespace {

constexpr size_t kMaxStoreIdLength = 255;
constexpr int kExitParts = 4;

// At most `limit` pieces; whatever follows the last separator taken is dropped.
std::vector<std::string_view> split(std::string_view text, char separator, size_t limit) {
    // With a limit of 2, "a,b,c" yields "a" and "b"; empty text yields one empty piece, so for a
    // limit above 0 the result is never empty.
    std::vector<std::string_view> pieces;
    while (pieces.size() < limit) {
        size_t end = text.find(separator);
        pieces.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return pieces;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text files the server hands out end in a line break; addresses and ids never hold blanks.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Blanks go before the check because isStoreId rejects them; a trailing line break would otherwise
// cost a good id.
std::string storeIdOrEmpty(std::string_view text) {
    text = trimmed(text);
    return isStoreId(text) ? std::string(text) : std::string();
}

std::string addressOrEmpty(std::string_view text) {
    text = trimmed(text);
    return isWebAddress(text) ? std::string(text) : std::string();
}

}  // namespace

std::string_view fieldValue(std::string_view field) {
    // Searching from the end means "a=b=on" gives "on", and "a=" gives an empty view.
    size_t equals = field.rfind('=');
    return equals == std::string_view::npos ? field : field.substr(equals + 1);
}

std::optional<int> decimalInteger(std::string_view text) {
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested after every digit, so value is at most INT_MAX before the next step and value *
        // 10 + 9 stays within long long; 2147483648 is refused at its last digit.
        if (value > INT_MAX) return std::nullopt;
    }
    return static_cast<int>(value);
}

bool isStoreId(std::string_view text) {
    if (text.empty() || text.size() > kMaxStoreIdLength) return false;
    for (char c : text) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_';
        if (!allowed) return false;
    }
    return true;
}

bool isWebAddress(std::string_view text) {
    size_t schemeLength = tulip::hasScheme(text, "https://") ? 8 : tulip::hasScheme(text, "http://") ? 7 : 0;
    if (schemeLength == 0 || text.size() == schemeLength) return false;
    for (char c : text) {
        // The cast makes bytes from 0x80 up positive even where char is signed, so the upper bound
        // refuses them along with 0x7f.
        auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 0x7f) return false;
    }
    return true;
}

PromotionConfig parseConfig(std::string_view text) {
    std::vector<std::string_view> values;
    for (std::string_view field : split(text, '|', kConfigFields)) values.push_back(fieldValue(field));
    // A short text leaves fewer than nine values; padding with empty views makes every index below
    // valid, and empty reads as off, no number or no address.
    values.resize(kConfigFields);

    PromotionConfig config;
    config.switch1 = values[0] == "on";
    config.switch2 = values[1] == "on";
    config.useCase = decimalInteger(values[2]);
    config.load = decimalInteger(values[3]);
    config.show = decimalInteger(values[4]);
    std::vector<std::string_view> apps = split(values[5], ',', config.apps.size());
    for (size_t i = 0; i < apps.size(); ++i) config.apps[i] = storeIdOrEmpty(apps[i]);
    config.thumbnailUrl = addressOrEmpty(values[6]);
    config.pictureStoreId = storeIdOrEmpty(values[7]);
    config.pictureUrl = addressOrEmpty(values[8]);
    return config;
}

std::optional<ExitPromotion> parseExit(std::string_view text) {
    static constexpr std::string_view kIdsOpen = "<ids>", kIdsClose = "</ids>";
    static constexpr std::string_view kImgOpen = "<img>", kImgClose = "</img>";
    std::vector<std::string_view> parts = split(text, ',', kExitParts);
    if (parts.size() < kExitParts) return std::nullopt;

    // With the ids a.b,c.d,e.f,g.h between the markers, parts[0] ends in a.b and parts[3] starts
    // with g.h, followed by the closing marker and the image element, which is searched for only
    // after that marker.
    size_t idsOpen = parts[0].rfind(kIdsOpen);
    size_t idsClose = parts[3].find(kIdsClose);
    if (idsOpen == std::string_view::npos || idsClose == std::string_view::npos) return std::nullopt;
    std::string_view rest = parts[3].substr(idsClose + kIdsClose.size());
    size_t imgOpen = rest.rfind(kImgOpen);
    if (imgOpen == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(imgOpen + kImgOpen.size());
    size_t imgClose = rest.find(kImgClose);
    if (imgClose == std::string_view::npos) return std::nullopt;

    ExitPromotion exit;
    exit.ids = {storeIdOrEmpty(parts[0].substr(idsOpen + kIdsOpen.size())), storeIdOrEmpty(parts[1]),
                storeIdOrEmpty(parts[2]), storeIdOrEmpty(parts[3].substr(0, idsClose))};
    exit.imageUrl = addressOrEmpty(rest.substr(0, imgClose));
    for (const std::string& id : exit.ids)
        if (id.empty()) return std::nullopt;
    if (exit.imageUrl.empty()) return std::nullopt;
    return exit;
}

}  // namespace promotion_text
