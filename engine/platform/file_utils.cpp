/*
 * Resolves asset names to files, reads them whole and sets up the writable folder. Folders are
 * stored with a trailing slash so that lookups can simply join strings; fullPathFor() depends on
 * this.
 */
#include "engine/platform/file_utils.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tulip {

namespace fs = std::filesystem;

FileUtils& FileUtils::instance() {
    static FileUtils files;
    return files;
}

void FileUtils::setAssetRoot(const std::string& folder) {
    root_ = folder;
    // An empty root stays empty, which makes names resolve against the working directory instead
    // of "/".
    if (!root_.empty() && root_.back() != '/') root_ += '/';
}

void FileUtils::addSearchPath(const std::string& path) {
    std::string p = path;
    if (!p.empty() && p.back() != '/') p += '/';
    searchPaths_.push_back(p);
}

bool FileUtils::isFile(const std::string& path) const {
    // The error_code overload returns false for a missing or unreadable path instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The first match wins. With root "assets/" and search path "hd/", "a.png" is tried as
// "assets/a.png", then "assets/hd/a.png". A search path starting with "/" is used without the
// root.
std::string FileUtils::fullPathFor(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return isFile(name) ? name : std::string();
    if (isFile(root_ + name)) return root_ + name;
    for (const std::string& sp : searchPaths_) {
        std::string candidate = sp.front() == '/' ? sp + name : root_ + sp + name;
        if (isFile(candidate)) return candidate;
    }
    return {};
}

std::optional<std::string> FileUtils::readFile(const std::string& fullPath) const {
    std::ifstream in(fullPath, std::ios::binary);
    // Nullopt means the file could not be opened; an empty file gives an empty string.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void FileUtils::setWritablePath(const std::string& folder) {
    // Absolute, so that files written there (the screenshot) load by their full path like assets.
    std::error_code ec;
    fs::path absolute = fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    // Normalising drops "." and ".." parts: "../shots" set from "/home/a" becomes "/home/shots".
    // If no absolute path can be formed, the folder is used as given.
    writable_ = (ec ? fs::path(folder.empty() ? "." : folder) : absolute.lexically_normal()).string();
    if (writable_.back() != '/') writable_ += '/';
    fs::create_directories(writable_, ec);
}

}  // namespace tulip
