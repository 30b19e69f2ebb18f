/*
 * Hands over the voice list before hooking the engine's update to the scheduler, so the first step
 * already knows which files are voices.
 */
#include "game/common/VoiceMix.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "game/common/VoiceLines.h"

void startVoiceMix() {
    tulip::AudioEngine::instance().setVoiceFiles(VoiceLines::all());
    tulip::Director::instance().scheduler().addUpdateHook(
        "voiceMix", [](float dt) { tulip::AudioEngine::instance().update(dt); });
}
