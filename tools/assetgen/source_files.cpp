/*
 * Lists the regular files under a folder and checks JSON text before it is used. The file name's
 * ending decides both whether a file counts as JSON and which "format" tag it must carry; a plain
 * ".json" file needs no tag.
 */
#include "tools/assetgen/source_files.h"

#include <jansson.h>

#include <algorithm>
#include <filesystem>

namespace assetgen {
namespace {

bool endsWith(const std::string& text, const std::string& end) {
    // The size test comes first, since the subtraction would wrap for a text shorter than the
    // ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The format tag each kind of file must carry, so a rig saved under a particle name is caught.
const char* expectedFormat(const std::string& path) {
    if (endsWith(path, ".csb")) return "tulip-layout";
    if (endsWith(path, ".plist")) return "tulip-particles";
    return nullptr;
}

}  // namespace

std::vector<std::string> listSourceFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), folder).generic_string());
    }
    // Directory iteration has no guaranteed order.
    std::sort(files.begin(), files.end());
    return files;
}

bool isJsonSource(const std::string& path) {
    return endsWith(path, ".csb") || endsWith(path, ".plist") || endsWith(path, ".json");
}

bool checkJsonSource(const std::string& file, const std::string& text, std::string& error) {
    json_error_t parseError;
    // Jansson accepts a repeated key by default; this flag makes it a parse error.
    json_t* root = json_loadb(text.data(), text.size(), JSON_REJECT_DUPLICATES, &parseError);
    if (!root) {
        error = file + ":" + std::to_string(parseError.line) + ":" + std::to_string(parseError.column) + ": " +
                parseError.text;
        return false;
    }
    const char* expected = expectedFormat(file);
    // A missing key, a value that is not a string or a root that is not an object all give null
    // here. The string belongs to root, so it is compared before json_decref.
    const char* format = json_string_value(json_object_get(root, "format"));
    bool ok = !expected || (format && std::string(format) == expected);
    if (!ok) error = file + ":1:1: \"format\" must be \"" + std::string(expected) + "\"";
    json_decref(root);
    return ok;
}

}  // namespace assetgen
