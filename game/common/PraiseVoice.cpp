#include "game/common/PraiseVoice.h"

#include <cstdlib>

#include "engine/core/action.h"
#include "game/common/loadAd.h"

std::string praiseVoiceFile(long line) { return "sounds/decorate-room/speaking/" + std::to_string(line) + ".mp3"; }

void startPraiseVoice(loadAd* screen) {
    if (!screen) return;
    auto loop = tulip::repeatForever(tulip::sequence({
        tulip::wait(kPraiseVoiceInterval),
        tulip::call([screen] { screen->playEffect(praiseVoiceFile(lrand48() % kPraiseVoiceLines), false); }),
    }));
    loop->setTag(kPraiseVoiceTag);
    screen->runAction(loop);
}
