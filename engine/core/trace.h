// Trace: the event log of a run, one JSON object per line, keys "t", "f", "ev" first, then
// the event's own fields in the order they were added. Off unless opened; an Event built while
// the trace is off allocates nothing. Main thread only.
// Depends on Jansson.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

typedef struct json_t json_t;

namespace tulip::trace {

// True while a file is open or a watcher is set.
bool enabled();
// "-" writes to standard output. Returns false when the file cannot be opened.
bool open(const std::string& path);
// Writes to an open file descriptor, which the trace then owns (closed by close()).
bool openDescriptor(int fd);
void close();

// Sees every event as it is emitted, with or without a file (the runner's "waitfor" uses it).
// An empty function removes it.
using Watcher = std::function<void(const std::string& kind, const json_t* fields)>;
void setWatcher(Watcher watcher);

// Set by the director at the start of every frame.
void setFrame(uint64_t frame);
uint64_t frame();

class Event {
public:
    explicit Event(const char* kind);
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Event& str(const char* key, const std::string& value);
    Event& num(const char* key, double value);
    Event& integer(const char* key, long long value);
    Event& boolean(const char* key, bool value);
    // Takes ownership of value.
    Event& json(const char* key, json_t* value);
    void emit();

private:
    std::string kind_;
    json_t* fields_ = nullptr;
};

}  // namespace tulip::trace
