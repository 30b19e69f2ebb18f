// Spawn: runs one tool as a child process from an argument vector (posix_spawnp, no shell),
// standard output discarded, standard error kept for the message when it fails.
#pragma once

#include <string>

#include "tools/assetgen/sound_recipes.h"

namespace assetgen {

// False with the tool's name, exit status and error output when it cannot run or fails.
// `scratch` is a folder the call may write its log into; `standardOutput`, when given, is the file
// that keeps the tool's standard output.
bool runCommand(const Command& command, const std::string& scratch, std::string& error,
                const std::string& standardOutput = "");

}  // namespace assetgen
