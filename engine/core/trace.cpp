/*
 * Writes each event as one JSON line to a file, descriptor or standard output, and hands it to the
 * watcher. Construction decides whether an event records at all: with neither output nor watcher
 * its field object stays null, and later calls add and write nothing. Otherwise fields gather in a
 * Jansson object until emit() sends and releases it. The output, watcher and frame number are
 * shared by the whole process, without locking.
 */
#include "engine/core/trace.h"

#include <jansson.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/core/utf8.h"

namespace tulip::trace {

namespace {
FILE* out = nullptr;
bool ownsFile = false;
uint64_t currentFrame = 0;
Watcher watcher;
constexpr size_t kDumpFlags = JSON_COMPACT | JSON_PRESERVE_ORDER | JSON_REAL_PRECISION(6);
}  // namespace

bool enabled() { return out != nullptr || watcher; }

void setWatcher(Watcher w) { watcher = std::move(w); }

bool open(const std::string& path) {
    close();
    if (path == "-") {
        out = stdout;
        ownsFile = false;
    } else {
        out = std::fopen(path.c_str(), "w");
        ownsFile = out != nullptr;
    }
    return out != nullptr;
}

bool openDescriptor(int fd) {
    close();
    out = fdopen(fd, "w");
    ownsFile = out != nullptr;
    return out != nullptr;
}

void close() {
    // Standard output is not ours to close, so it is only flushed.
    if (out && ownsFile) std::fclose(out);
    else if (out) std::fflush(out);
    out = nullptr;
    ownsFile = false;
}

void setFrame(uint64_t frame) { currentFrame = frame; }
uint64_t frame() { return currentFrame; }

Event::Event(const char* kind) {
    if (!enabled()) return;
    kind_ = kind;
    fields_ = json_object();
}

// Finds fields to release only when the event was never emitted, since emit() clears the pointer.
Event::~Event() {
    if (fields_) json_decref(fields_);
}

Event& Event::str(const char* key, const std::string& value) {
    if (!fields_) return *this;
    // JSON holds only UTF-8: other bytes are shown as U+FFFD rather than losing the field.
    std::string text = isValidUtf8(value) ? value : validUtf8(value);
    json_object_set_new(fields_, key, json_stringn(text.data(), text.size()));
    return *this;
}

Event& Event::num(const char* key, double value) {
    // For NaN or infinity json_real gives null, and the field is then left out.
    if (fields_) json_object_set_new(fields_, key, json_real(value));
    return *this;
}

Event& Event::integer(const char* key, long long value) {
    if (fields_) json_object_set_new(fields_, key, json_integer(value));
    return *this;
}

Event& Event::boolean(const char* key, bool value) {
    if (fields_) json_object_set_new(fields_, key, json_boolean(value));
    return *this;
}

Event& Event::json(const char* key, json_t* value) {
    // Ownership was passed in, so an event that records nothing must still release the value.
    if (fields_) json_object_set_new(fields_, key, value);
    else if (value) json_decref(value);
    return *this;
}

void Event::emit() {
    if (!fields_) return;
    if (watcher) watcher(kind_, fields_);
    // Only a watcher was listening, or the output was closed after the event was built.
    if (!out) {
        json_decref(fields_);
        fields_ = nullptr;
        return;
    }
    char* body = json_dumps(fields_, kDumpFlags);
    json_t* kindText = json_string(kind_.c_str());
    char* kindJson = json_dumps(kindText, JSON_ENCODE_ANY | JSON_COMPACT);
    // body is "{...}"; splice our three leading keys in front of its fields.
    const char* rest = body ? body + 1 : "}";
    // At frame 45 a "screen" event without fields gives {"t":1.500,"f":45,"ev":"screen"}; with
    // fields, a comma comes before the first.
    std::fprintf(out, "{\"t\":%.3f,\"f\":%llu,\"ev\":%s%s%s\n", static_cast<double>(currentFrame) / 30.0,
                 static_cast<unsigned long long>(currentFrame), kindJson ? kindJson : "\"?\"",
                 (rest[0] == '}') ? "" : ",", rest);
    std::fflush(out);
    std::free(kindJson);
    std::free(body);
    json_decref(kindText);
    json_decref(fields_);
    fields_ = nullptr;
}

}  // namespace tulip::trace
