// Source files: the hand-written files (layouts, rigs, particle files) that are copied into the
// output as they are. JSON ones are checked first: a malformed file fails with file:line:column.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Paths relative to `folder`, sorted; empty when the folder does not exist.
std::vector<std::string> listSourceFiles(const std::string& folder);

// The JSON kinds we write by hand: ".csb" layouts and rigs, ".plist" particle files, ".json".
bool isJsonSource(const std::string& path);

// False with "file:line:column: reason" when the text is not well-formed JSON or names the wrong format.
bool checkJsonSource(const std::string& file, const std::string& text, std::string& error);

}  // namespace assetgen
