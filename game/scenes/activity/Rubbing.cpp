/*
 * Counts the moves of a rubbing tool and shifts a layer's opacity one step per contact until the
 * threshold for its direction is met.
 */
#include "game/scenes/activity/Rubbing.h"

namespace {

bool reached(int opacity, RubWay way) {
    return way == RubWay::On ? opacity >= Rubbing::kOnDone : opacity < Rubbing::kOffDone;
}

}  // namespace

Rubbing::Contact Rubbing::contact(tulip::Node* layer, RubWay way, int soundPeriod) {
    Contact result;
    result.soundDue = countMove(soundPeriod);
    if (!layer) return result;
    int opacity = layer->opacity();
    // The check precedes the step: a layer at 219 rubbed on goes to 220 now, and the next contact
    // reports it done.
    if (reached(opacity, way)) {
        result.done = true;
        return result;
    }
    layer->setOpacity(way == RubWay::On ? opacity + 1 : opacity - 1);
    return result;
}

bool Rubbing::isDone(const tulip::Node* layer, RubWay way) { return layer && reached(layer->opacity(), way); }

bool Rubbing::countMove(int soundPeriod) {
    ++count_;
    return soundPeriod > 0 && count_ % soundPeriod == 0;
}

void Rubbing::finish(tulip::Node* layer, RubWay way) {
    if (layer) layer->setOpacity(way == RubWay::On ? 255 : 0);
}
