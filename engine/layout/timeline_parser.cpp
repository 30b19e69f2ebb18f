/*
 * Turns the "timeline" object of a layout file into TimelineData, from the top down: parseTimeline
 * reads the frame rate, the animations and the tracks, and parseTrack builds its keys through
 * parseKey and readKeyValue. A faulty entry is dropped while the rest still loads, so the caller
 * gets a usable object rather than an error. Keys leave here sorted by frame, which the track's
 * contract and the computation of lastFrame rely on. Property and ease names are matched exactly
 * against two small tables.
 */
#include <jansson.h>

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/layout/json_fields.h"
#include "engine/layout/layout_parser.h"

namespace tulip {

namespace {

// Frames beyond this are a mistake in the file, not a long animation.
constexpr int kMaxFrame = 1000000;
// Only fills the message about a rejected rate. The value in effect is the initializer of
// TimelineData::fps, so the two have to be changed together.
constexpr double kDefaultFps = 30;

struct PropertyName {
    const char* name;
    TrackProperty property;
};

// A new TrackProperty needs a row here and a case in readKeyValue.
constexpr std::array<PropertyName, 6> kProperties = {{
    {"position", TrackProperty::Position},
    {"scale", TrackProperty::Scale},
    {"rotation", TrackProperty::Rotation},
    {"opacity", TrackProperty::Opacity},
    {"visible", TrackProperty::Visible},
    {"picture", TrackProperty::Picture},
}};

struct EaseName {
    const char* name;
    KeyEase ease;
};

// The array size must equal the number of rows: a spare element would have a null name, which
// findByName would then compare with a string.
constexpr std::array<EaseName, 8> kEases = {{
    {"linear", KeyEase::Linear},
    {"inOut", KeyEase::InOut},
    {"in", KeyEase::In},
    {"out", KeyEase::Out},
    {"sineInOut", KeyEase::SineInOut},
    {"bounceInOut", KeyEase::BounceInOut},
    {"elasticInOut", KeyEase::ElasticInOut},
    {"backOut", KeyEase::BackOut},
}};

// Serves both tables, since their entries each have a name member. Returns table.end() when
// nothing matches, so callers must test before dereferencing.
template <class Table>
auto findByName(const Table& table, const std::string& name) {
    return std::find_if(table.begin(), table.end(), [&](const auto& entry) { return name == entry.name; });
}

// Empty steps are dropped: "a//b/" gives {"a", "b"}, and both "" and "/" give an empty list, which
// stands for the timeline's own node.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> steps;
    size_t begin = 0;
    while (begin < path.size()) {
        // Without a further slash, find returns npos. Clamping it to the size takes the rest as
        // the last step and then ends the loop; npos + 1 would wrap to 0 and start over.
        size_t slash = std::min(path.find('/', begin), path.size());
        if (slash > begin) steps.push_back(path.substr(begin, slash - begin));
        begin = slash + 1;
    }
    return steps;
}

// The key's value as the property needs it; false when it has the wrong type.
bool readKeyValue(const FieldReader& fields, TrackProperty property, TimelineKey& key) {
    // Each property fills just one field of the key and leaves the others at their defaults. On
    // false the key is untouched and parseKey drops it.
    switch (property) {
        case TrackProperty::Position:
            if (auto value = fields.pair("value")) key.value = *value;
            else return false;
            return true;
        case TrackProperty::Scale:
            // Unlike position, scale may also be given as a single number.
            if (auto value = fields.pairOrNumber("value")) key.value = *value;
            else return false;
            return true;
        case TrackProperty::Rotation:
        case TrackProperty::Opacity:
            // Single numbers travel in x with y at 0, so a rotation of 45 becomes {45, 0}.
            if (auto value = fields.number("value")) key.value = {static_cast<float>(*value), 0};
            else return false;
            return true;
        case TrackProperty::Visible:
            if (auto value = fields.boolean("value")) key.visible = *value;
            else return false;
            return true;
        case TrackProperty::Picture:
            if (auto value = fields.string("value")) key.picture = *value;
            else return false;
            return true;
    }
    return false;
}

std::optional<TimelineKey> parseKey(json_t* object, TrackProperty property, const std::string& file,
                                    const std::string& entry) {
    FieldReader fields(file, entry, object);
    auto frame = fields.integer("frame", -1, kMaxFrame);
    // The test that frame holds a number has to come before the dereference. A missing value is
    // caught here; a value of the wrong type is left to readKeyValue.
    if (!json_is_object(object) || !frame || *frame < 0 || !fields.has("value")) {
        log("layout %s: %s needs a frame (0 or more) and a value; skipped", file.c_str(), entry.c_str());
        return std::nullopt;
    }
    TimelineKey key;
    key.frame = *frame;
    if (!readKeyValue(fields, property, key)) return std::nullopt;
    // A bad ease costs only the ease, not the key: key.ease keeps its Linear initializer when the
    // name is absent or unknown.
    if (auto ease = fields.string("ease")) {
        auto found = findByName(kEases, *ease);
        if (found != kEases.end()) key.ease = found->ease;
        else log("layout %s: %s: unknown ease \"%s\"; linear", file.c_str(), entry.c_str(), ease->c_str());
    }
    return key;
}

std::optional<TimelineTrack> parseTrack(json_t* object, size_t index, const std::string& file) {
    std::string entry = "track " + std::to_string(index);
    if (!json_is_object(object)) {
        log("layout %s: %s is not an object; skipped", file.c_str(), entry.c_str());
        return std::nullopt;
    }
    FieldReader fields(file, entry, object);
    TimelineTrack track;
    track.nodePath = fields.string("node").value_or("");
    track.path = splitPath(track.nodePath);
    auto propertyName = fields.string("property");
    // A missing name and an unknown one both end up as end(), so the single check below covers the
    // two cases.
    auto property = propertyName ? findByName(kProperties, *propertyName) : kProperties.end();
    if (property == kProperties.end()) {
        log("layout %s: %s (\"%s\") has no known property; skipped", file.c_str(), entry.c_str(), track.nodePath.c_str());
        return std::nullopt;
    }
    track.property = property->property;
    json_t* keys = fields.array("keys");
    size_t keyIndex;
    json_t* keyObject;
    // Jansson gives a null array the size 0, so a track without keys runs no iteration and is
    // still returned, with an empty list. Key numbers in messages are positions in the file, as
    // they are assigned before sorting.
    json_array_foreach(keys, keyIndex, keyObject) {
        auto key = parseKey(keyObject, track.property, file, entry + " key " + std::to_string(keyIndex));
        if (key) track.keys.push_back(std::move(*key));
    }
    // The sort is stable so that keys on the same frame keep their file order; a lookup for the
    // last key at or before that frame then finds the one written last.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const TimelineKey& a, const TimelineKey& b) { return a.frame < b.frame; });
    return track;
}

std::optional<TimelineAnimation> parseAnimation(json_t* object, size_t index, const std::string& file) {
    std::string entry = "animation " + std::to_string(index);
    FieldReader fields(file, entry, object);
    auto name = fields.string("name");
    auto start = fields.integer("start", -1, kMaxFrame);
    auto end = fields.integer("end", -1, kMaxFrame);
    // Start may equal end, which makes a range of one frame because both ends are inclusive. With
    // start at least 0 and end not below it, end needs no sign check of its own.
    if (!json_is_object(object) || !name || !start || !end || *start < 0 || *end < *start) {
        log("layout %s: %s needs a name and frames 0 <= start <= end; skipped", file.c_str(), entry.c_str());
        return std::nullopt;
    }
    return TimelineAnimation{*name, *start, *end};
}

}  // namespace

// Never returns null: a missing or malformed timeline yields the defaults, 30 fps with no
// animations, no tracks and lastFrame 0.
std::shared_ptr<const TimelineData> parseTimeline(json_t* timeline, const std::string& file) {
    auto data = std::make_shared<TimelineData>();
    data->file = file;
    if (!timeline) return data;
    if (!json_is_object(timeline)) {
        log("layout %s: \"timeline\" is not an object; ignored", file.c_str());
        return data;
    }
    FieldReader fields(file, "timeline", timeline);
    if (auto fps = fields.number("fps")) {
        if (*fps > 0 && *fps <= 1000) data->fps = *fps;
        else log("layout %s: timeline fps %g is out of range; %g used", file.c_str(), *fps, kDefaultFps);
    }
    size_t index;
    json_t* entry;
    json_t* animations = fields.array("animations");
    json_array_foreach(animations, index, entry) {
        if (auto animation = parseAnimation(entry, index, file)) {
            // Read before the move below. With an animation ending at 40 and a latest key at 55,
            // lastFrame ends up as 55.
            data->lastFrame = std::max(data->lastFrame, animation->end);
            data->animations.push_back(std::move(*animation));
        }
    }
    json_t* tracks = fields.array("tracks");
    json_array_foreach(tracks, index, entry) {
        if (auto track = parseTrack(entry, index, file)) {
            // Tracks can be empty when all their keys were skipped, so back() needs this guard. It
            // is the latest key only because parseTrack sorted them.
            if (!track->keys.empty()) data->lastFrame = std::max(data->lastFrame, track->keys.back().frame);
            data->tracks.push_back(std::move(*track));
        }
    }
    return data;
}

}  // namespace tulip
