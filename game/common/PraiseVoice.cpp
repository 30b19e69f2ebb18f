/*
 * Puts an endless wait-and-speak action on the screen and plays through its playEffect, so the
 * sound switches also apply to praise.
 */
#include "game/common/PraiseVoice.h"

#include <cstdlib>

#include "engine/audio/audio_engine.h"
#include "engine/core/action.h"
#include "game/common/loadAd.h"

std::string praiseVoiceFile(long line) { return "sounds/decorate-room/speaking/" + std::to_string(line) + ".mp3"; }

void startPraiseVoice(loadAd* screen) {
    if (!screen) return;
    auto loop = tulip::repeatForever(tulip::sequence({
        tulip::wait(kPraiseVoiceInterval),
        tulip::call([screen] {
            // Drawn either way, so that a skipped praise leaves the random sequence as it was.
            long line = lrand48() % kPraiseVoiceLines;
            // A skipped praise is not made up for: the loop waits another full 7 s before it draws
            // again.
            if (tulip::AudioEngine::instance().quietSeconds() < kPraiseQuietSeconds) return;
            screen->playEffect(praiseVoiceFile(line), false);
        }),
    }));
    loop->setTag(kPraiseVoiceTag);
    screen->runAction(loop);
}
