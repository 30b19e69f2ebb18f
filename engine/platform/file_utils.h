// Files: the asset root, the asset search paths (appended in order), the resolution of an asset
// name to a full path, and the writable folder (settings store, screenshot, downloads).
// Depends on nothing but the C++ library.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tulip {

class FileUtils {
public:
    static FileUtils& instance();

    // The folder the asset set was built into; names resolve against it first.
    void setAssetRoot(const std::string& folder);
    const std::string& assetRoot() const { return root_; }
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    void clearSearchPaths() { searchPaths_.clear(); }

    // Full path of an asset name: an absolute path as it is; otherwise the root, then each
    // search path under the root, in order. Empty when the file is nowhere.
    std::string fullPathFor(const std::string& name) const;
    bool isFile(const std::string& path) const;
    std::optional<std::string> readFile(const std::string& fullPath) const;

    // Absolute and ends with "/"; created when set.
    void setWritablePath(const std::string& folder);
    const std::string& writablePath() const { return writable_; }

private:
    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writable_ = "./";
};

}  // namespace tulip
