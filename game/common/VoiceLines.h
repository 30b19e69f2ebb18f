// VoiceLines: which sound files are spoken lines, read once from the asset set's list
// "sounds/voices.txt" (one file name a line, written by the asset generator from the manifest's
// speech lines), so that voices can be switched off while the effects stay. Depends on the engine's file look-up.
#pragma once

#include <set>
#include <string>

namespace VoiceLines {

// Every spoken line, as the list names it.
const std::set<std::string>& all();
bool isVoice(const std::string& file);

}  // namespace VoiceLines
