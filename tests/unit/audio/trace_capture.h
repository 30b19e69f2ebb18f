// A trace opened on a temporary file for one test, read back as parsed events.
#pragma once

#include <jansson.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/trace.h"
#include "unit/trace_file.h"

namespace tulip::testing {

class TraceCapture {
public:
    TraceCapture() { trace::open((dir_ / "trace.jsonl").string()); }
    ~TraceCapture() {
        trace::close();
        std::filesystem::remove_all(dir_);
    }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // Every event so far (the trace goes on).
    const std::vector<json_t*>& events() { return file_.events(); }
    std::vector<json_t*> eventsOf(const std::string& kind) { return file_.eventsOf(kind); }
    const std::filesystem::path& folder() const { return dir_; }

private:
    static std::filesystem::path makeFolder() {
        char pattern[] = "/tmp/tulip-audio-trace-XXXXXX";
        return mkdtemp(pattern);
    }

    std::filesystem::path dir_ = makeFolder();
    tracetest::TraceFile file_{dir_ / "trace.jsonl"};
};

using tracetest::field;

}  // namespace tulip::testing
