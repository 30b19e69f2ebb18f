/*
 * Reads typed, optional values out of one JSON object of a layout file. The typed getters look
 * their key up through field(): a missing key quietly gives nothing, while a value of the wrong
 * type also gives nothing but is logged through reject() with the file and entry. Callers can
 * therefore fall back to a default in both cases. Integers and color channels out of range are
 * clamped rather than rejected.
 */
#include "engine/layout/json_fields.h"

#include <jansson.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace tulip {

std::optional<Vec2> pairFrom(json_t* value) {
    if (!json_is_array(value) || json_array_size(value) != 2) return std::nullopt;
    json_t* x = json_array_get(value, 0);
    json_t* y = json_array_get(value, 1);
    if (!json_is_number(x) || !json_is_number(y)) return std::nullopt;
    return Vec2(static_cast<float>(json_number_value(x)), static_cast<float>(json_number_value(y)));
}

// The result is borrowed: it stays valid only while the object holds it, and the caller must not
// release it.
json_t* FieldReader::field(const char* key) const { return json_object_get(object_, key); }

// A key holding JSON null or a value of the wrong type still counts as present.
bool FieldReader::has(const char* key) const { return field(key) != nullptr; }

void FieldReader::reject(const char* key, const char* expected) const {
    log("layout %s: %s: \"%s\" is not %s; ignored", file_.c_str(), entry_.c_str(), key, expected);
}

std::optional<double> FieldReader::number(const char* key) const {
    json_t* value = field(key);
    if (!value) return std::nullopt;
    if (!json_is_number(value)) {
        reject(key, "a number");
        return std::nullopt;
    }
    return json_number_value(value);
}

std::optional<int> FieldReader::integer(const char* key, int low, int high) const {
    auto value = number(key);
    if (!value) return std::nullopt;
    // Clamping happens while the value is still a double, so a huge number cannot overflow the
    // cast. With a range of 0 to 10, 2.5 gives 3 and 1e12 gives 10. low must not exceed high.
    return static_cast<int>(std::clamp(std::round(*value), static_cast<double>(low), static_cast<double>(high)));
}

std::optional<bool> FieldReader::boolean(const char* key) const {
    json_t* value = field(key);
    if (!value) return std::nullopt;
    if (!json_is_boolean(value)) {
        reject(key, "true or false");
        return std::nullopt;
    }
    return json_is_true(value);
}

std::optional<std::string> FieldReader::string(const char* key) const {
    json_t* value = field(key);
    if (!value) return std::nullopt;
    if (!json_is_string(value)) {
        reject(key, "a string");
        return std::nullopt;
    }
    // The explicit length keeps any embedded NUL characters.
    return std::string(json_string_value(value), json_string_length(value));
}

std::optional<Vec2> FieldReader::pair(const char* key) const {
    json_t* value = field(key);
    if (!value) return std::nullopt;
    auto result = pairFrom(value);
    if (!result) reject(key, "[x, y]");
    return result;
}

std::optional<Vec2> FieldReader::pairOrNumber(const char* key) const {
    json_t* value = field(key);
    if (!value) return std::nullopt;
    if (json_is_number(value)) {
        // A lone 2 becomes (2, 2).
        float both = static_cast<float>(json_number_value(value));
        return Vec2(both, both);
    }
    auto result = pairFrom(value);
    if (!result) reject(key, "a number or [x, y]");
    return result;
}

std::optional<Color3> FieldReader::color(const char* key) const {
    json_t* value = field(key);
    if (!value) return std::nullopt;
    bool valid = json_is_array(value) && json_array_size(value) == 3;
    // Stops at the first element that is not a number, and does not run at all when the shape is
    // already wrong.
    for (size_t i = 0; valid && i < 3; ++i) valid = json_is_number(json_array_get(value, i));
    if (!valid) {
        reject(key, "[r, g, b]");
        return std::nullopt;
    }
    auto channel = [value](size_t i) {
        // Rounds, then clamps before narrowing to a byte: -3 becomes 0, 127.5 becomes 128 and 300
        // becomes 255.
        return static_cast<uint8_t>(std::clamp(std::round(json_number_value(json_array_get(value, i))), 0.0, 255.0));
    };
    return Color3{channel(0), channel(1), channel(2)};
}

json_t* FieldReader::array(const char* key) const {
    json_t* value = field(key);
    if (!value) return nullptr;
    if (!json_is_array(value)) {
        reject(key, "a list");
        return nullptr;
    }
    return value;
}

}  // namespace tulip
