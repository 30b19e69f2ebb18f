/*
 * Turns a file name into a shared, read-only LayoutFile. load resolves the name to a full path,
 * takes the file's time stamp and size, and returns the cached entry while both still match.
 * Otherwise parseFile reads the JSON, checks its outline and hands the parts to the layout parser.
 * Callers share ownership of the result, so purging or replacing an entry leaves the trees and
 * timelines already using it intact.
 */
#include "engine/layout/layout_file.h"

#include <jansson.h>

#include <filesystem>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/layout/layout_parser.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"

namespace tulip {

namespace {

constexpr const char* kFormat = "tulip-layout";

// What tells an edited file from the one parsed before.
struct Stamp {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
};

struct CacheEntry {
    Stamp stamp;
    std::shared_ptr<const LayoutFile> file;
};

std::unordered_map<std::string, CacheEntry>& cache() {
    static std::unordered_map<std::string, CacheEntry> entries;
    return entries;
}

// The error_code overloads keep a missing or unreadable file from throwing; either failure gives
// no stamp, which load treats as a missing file.
std::optional<Stamp> stampOf(const std::string& path) {
    std::error_code error;
    Stamp stamp;
    stamp.time = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    stamp.size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return stamp;
}

// The parsed file, or nothing with the reason.
std::shared_ptr<const LayoutFile> parseFile(const std::string& name, const std::string& path, std::string& reason) {
    json_error_t error;
    json_t* document = json_load_file(path.c_str(), JSON_REJECT_DUPLICATES, &error);
    if (!document) {
        reason = "malformed JSON at line " + std::to_string(error.line) + ", column " + std::to_string(error.column) +
                 ": " + error.text;
        return nullptr;
    }
    std::shared_ptr<LayoutFile> file;
    // Jansson returns null when asked for a key of something that is not an object, so both
    // look-ups may come before the type check. An absent "format" is accepted; only a present one
    // must match.
    json_t* format = json_object_get(document, "format");
    json_t* root = json_object_get(document, "root");
    if (!json_is_object(document)) {
        reason = "the document is not an object";
    } else if (format && !(json_is_string(format) && std::string(json_string_value(format)) == kFormat)) {
        reason = std::string("the format is not \"") + kFormat + "\"";
    } else if (!json_is_object(root)) {
        reason = "no \"root\" node";
    } else {
        file = std::make_shared<LayoutFile>();
        file->name = name;
        file->fullPath = path;
        file->root = parseNodeSpec(root, name);
        file->timeline = parseTimeline(json_object_get(document, "timeline"), name);
    }
    // The specs hold copies of their strings, so the document can be released here, on success and
    // on failure alike.
    json_decref(document);
    return file;
}

// where: the look-up to report a failure for; none reports nothing.
std::shared_ptr<const LayoutFile> load(const std::string& name, const char* where) {
    std::string path = name.empty() ? std::string() : FileUtils::instance().fullPathFor(name);
    // The stamp is taken before the parse: if the file is written in between, the next load sees a
    // different stamp and parses again.
    auto stamp = path.empty() ? std::nullopt : stampOf(path);
    if (!stamp) {
        // The report is the one log line.
        if (where) reportMissing("file", name, where);
        return nullptr;
    }
    auto& entries = cache();
    if (auto it = entries.find(path); it != entries.end() && it->second.stamp == *stamp) return it->second.file;
    std::string reason;
    auto file = parseFile(name, path, reason);
    if (!file) {
        if (where) log("layout %s: %s", name.c_str(), reason.c_str());
        entries.erase(path);
        return nullptr;
    }
    // The key is the path, so two names that resolve to one file share this entry, which keeps the
    // name it was parsed under.
    entries[path] = {*stamp, file};
    return file;
}

}  // namespace

std::shared_ptr<const LayoutFile> loadLayoutFile(const std::string& name, const char* where) {
    return load(name, where);
}

void purgeLayoutCache() { cache().clear(); }

}  // namespace tulip
