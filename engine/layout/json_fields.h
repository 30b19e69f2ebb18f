// Typed reading of the fields of one JSON object in a layout file. A field of the wrong type
// is skipped with one log line naming the file, the entry and the field; absent fields are
// simply empty. Depends on geometry.h, log.h; Jansson. Knows nothing of nodes.
#pragma once

#include <optional>
#include <string>

#include "engine/core/geometry.h"

typedef struct json_t json_t;

namespace tulip {

class FieldReader {
public:
    // entry names the object for messages, e.g. node "egg" or track 3.
    FieldReader(const std::string& file, std::string entry, json_t* object)
        : file_(file), entry_(std::move(entry)), object_(object) {}

    bool has(const char* key) const;
    std::optional<double> number(const char* key) const;
    // A whole number clamped into [low, high].
    std::optional<int> integer(const char* key, int low, int high) const;
    std::optional<bool> boolean(const char* key) const;
    std::optional<std::string> string(const char* key) const;
    // [x, y] of two numbers.
    std::optional<Vec2> pair(const char* key) const;
    // [x, y], or one number for both.
    std::optional<Vec2> pairOrNumber(const char* key) const;
    std::optional<Color3> color(const char* key) const;
    // The array under key (borrowed), or nothing.
    json_t* array(const char* key) const;

    // One log line: the field is skipped.
    void reject(const char* key, const char* expected) const;

private:
    json_t* field(const char* key) const;

    const std::string& file_;
    std::string entry_;
    json_t* object_;
};

// [x, y] of two numbers from a JSON value.
std::optional<Vec2> pairFrom(json_t* value);

}  // namespace tulip
