/*
 * Remembers the generation at the time the wait is queued, so a cancel() during the wait skips the
 * unlock but not the follow-up.
 */
#include "game/promo/TouchRelease.h"

#include "engine/core/action.h"
#include "game/common/Animations.h"

void TouchRelease::after(tulip::Node* node, double seconds, std::function<void()> then) {
    node->runAction(tulip::sequence({
        tulip::wait(seconds),
        tulip::call([this, generation = generation_, then = std::move(then)] {
            if (generation == generation_) Animations::enableSceneTouch();
            if (then) then();
        }),
    }));
}
