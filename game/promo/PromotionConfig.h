// The two texts of the promotion server, parsed: the configuration ("|" fields of the form
// name=value: two switches, three interstitial integers, the promoted apps, the thumbnail and
// picture addresses) and the exit-menu text (<ids>four store ids</ids><img>icon sheet</img>).
// Pure functions over untrusted text: anything outside the format is ignored or rejected, never
// read past. Depends on nothing but the C++ library; touches no settings.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct PromotionConfig {
    bool switch1 = false;  // field 1 is exactly "on"
    bool switch2 = false;  // field 2 is exactly "on"
    // Fields 3 to 5; nothing when the field is not a plain decimal number.
    std::optional<int> useCase, load, show;
    // Field 6: up to four store ids; an entry that is not a store id stays empty.
    std::array<std::string, 4> apps;
    std::string thumbnailUrl;    // field 7, empty unless an http/https address
    std::string pictureStoreId;  // field 8, empty unless a store id
    std::string pictureUrl;      // field 9, empty unless an http/https address
};

struct ExitPromotion {
    std::array<std::string, 4> ids;  // all four are store ids
    std::string imageUrl;            // an http/https address
};

namespace promotion_text {

inline constexpr int kConfigFields = 9;

PromotionConfig parseConfig(std::string_view text);
// Nothing unless the text has both markers, four store ids and an http/https image address.
std::optional<ExitPromotion> parseExit(std::string_view text);

// The text after the last "=" (the whole field when it has none).
std::string_view fieldValue(std::string_view field);
// Digits only (no sign, no blanks), within the range of int.
std::optional<int> decimalInteger(std::string_view text);
// A store id: letters, digits, "." and "_" (what app ids are made of), at most 255 characters.
bool isStoreId(std::string_view text);
// http:// or https:// (any case) followed by printable characters without blanks.
bool isWebAddress(std::string_view text);

}  // namespace promotion_text
