// A trace file the engine wrote during a test, read back: one parsed event a line (lines that
// do not parse are left out), owned by the reader until it reads again or goes.
#pragma once

#include <jansson.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace tracetest {

class TraceFile {
public:
    explicit TraceFile(std::filesystem::path path) : path_(std::move(path)) {}
    ~TraceFile() { clear(); }
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    // Every event in the file now, in order; lines() holds each one's line as written.
    const std::vector<json_t*>& events() {
        clear();
        std::ifstream in(path_);
        for (std::string line; std::getline(in, line);) {
            if (json_t* event = json_loads(line.c_str(), 0, nullptr)) {
                events_.push_back(event);
                lines_.push_back(line);
            }
        }
        return events_;
    }
    const std::vector<std::string>& lines() const { return lines_; }

    // The events of that kind ("ev") in the file now.
    std::vector<json_t*> eventsOf(const std::string& kind) {
        std::vector<json_t*> matching;
        for (json_t* event : events())
            if (kind == kindOf(event)) matching.push_back(event);
        return matching;
    }

    static std::string kindOf(json_t* event) {
        const char* kind = json_string_value(json_object_get(event, "ev"));
        return kind ? kind : "";
    }

private:
    void clear() {
        for (json_t* event : events_) json_decref(event);
        events_.clear();
        lines_.clear();
    }

    std::filesystem::path path_;
    std::vector<json_t*> events_;
    std::vector<std::string> lines_;
};

// A field of an event as text: a string as it is, anything else as compact JSON.
inline std::string field(json_t* event, const char* key) {
    json_t* value = json_object_get(event, key);
    if (json_is_string(value)) return json_string_value(value);
    char* text = json_dumps(value, JSON_ENCODE_ANY | JSON_COMPACT);
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

}  // namespace tracetest
