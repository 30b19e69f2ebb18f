// TouchRelease: switching the global touch lock back on a little later (after a panel closed),
// in a way a later lock can cancel: a panel opened again before the release is due keeps the
// scene locked, while the release's other steps still run. Depends on actions and Animations.
#pragma once

#include <functional>

#include "engine/core/node.h"

class TouchRelease {
public:
    // On the node (which owns this object): after the wait, touches on unless cancelled since,
    // then the follow-up.
    void after(tulip::Node* node, double seconds, std::function<void()> then = {});
    void cancel() { ++generation_; }

private:
    unsigned generation_ = 0;
};
