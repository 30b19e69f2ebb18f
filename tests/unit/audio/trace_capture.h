// A trace opened on a temporary file for one test, read back as parsed events.
#pragma once

#include <jansson.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/trace.h"

namespace tulip::testing {

class TraceCapture {
public:
    TraceCapture() {
        char pattern[] = "/tmp/tulip-audio-trace-XXXXXX";
        dir_ = mkdtemp(pattern);
        trace::open((dir_ / "trace.jsonl").string());
    }
    ~TraceCapture() {
        trace::close();
        clearEvents();
        std::filesystem::remove_all(dir_);
    }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // Every event so far (the trace goes on).
    const std::vector<json_t*>& events() {
        clearEvents();
        std::ifstream in(dir_ / "trace.jsonl");
        for (std::string line; std::getline(in, line);)
            if (json_t* event = json_loads(line.c_str(), 0, nullptr)) events_.push_back(event);
        return events_;
    }
    std::vector<json_t*> eventsOf(const std::string& kind) {
        std::vector<json_t*> matching;
        for (json_t* event : events())
            if (kind == json_string_value(json_object_get(event, "ev"))) matching.push_back(event);
        return matching;
    }
    const std::filesystem::path& folder() const { return dir_; }

private:
    void clearEvents() {
        for (json_t* event : events_) json_decref(event);
        events_.clear();
    }
    std::filesystem::path dir_;
    std::vector<json_t*> events_;
};

inline std::string field(json_t* event, const char* key) {
    json_t* value = json_object_get(event, key);
    if (json_is_string(value)) return json_string_value(value);
    char* text = json_dumps(value, JSON_ENCODE_ANY | JSON_COMPACT);
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

}  // namespace tulip::testing
