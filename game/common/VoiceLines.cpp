/*
 * Loads the list on the first question and answers from that one set afterwards, so a later change
 * to the file is not seen until the program restarts.
 */
#include "game/common/VoiceLines.h"

#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "game/common/VoiceMix.h"

namespace VoiceLines {

namespace {

std::set<std::string> readList() {
    std::set<std::string> voices;
    std::string path = tulip::FileUtils::instance().fullPathFor(kVoiceListFile);
    std::ifstream in(path);
    // With an empty set isVoice is false for every file, so the parents' voice switch silences
    // nothing.
    if (!in) {
        tulip::log("voices: no list at %s; every sound counts as an effect", kVoiceListFile);
        return voices;
    }
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) voices.insert(line);
    return voices;
}

}  // namespace

const std::set<std::string>& all() {
    static const std::set<std::string> voices = readList();
    return voices;
}

bool isVoice(const std::string& file) {
    const std::set<std::string>& voices = all();
    // The game names sounds with or without the search path's leading "sounds/".
    return voices.count(file) > 0 || voices.count("sounds/" + file) > 0;
}

}  // namespace VoiceLines
