#include "game/common/VoiceMix.h"

#include <set>
#include <sstream>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"

void startVoiceMix() {
    tulip::FileUtils& files = tulip::FileUtils::instance();
    std::set<std::string> voices;
    std::string path = files.fullPathFor(kVoiceListFile);
    if (auto text = path.empty() ? std::nullopt : files.readFile(path)) {
        std::istringstream lines(*text);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) voices.insert(line);
    }
    tulip::AudioEngine::instance().setVoiceFiles(voices);
    tulip::Director::instance().scheduler().addUpdateHook(
        "voiceMix", [](float dt) { tulip::AudioEngine::instance().update(dt); });
}
