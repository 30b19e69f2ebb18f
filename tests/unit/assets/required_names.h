// The table of names the game looks up in the asset set (required_names.txt beside this file):
// node paths, empty skins, animations and plain asset files.
#pragma once

#include <string>
#include <vector>

namespace tulip::testing {

struct RequiredName {
    std::string file;  // the layout or rig; "-" for a plain asset
    std::string kind;  // path, empty, animation, file
    std::string name;
    int line = 0;
};

// The rows of the table; a malformed row is returned with kind "" so the check reports it.
std::vector<RequiredName> readRequiredNames(const std::string& tableFile);

}  // namespace tulip::testing
