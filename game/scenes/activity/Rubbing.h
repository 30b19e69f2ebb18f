// Rubbing: a layer on a character that the player rubs on (foam, a mask: its opacity goes up
// until it is thick enough) or off (drying the drops: its opacity goes down until they are
// nearly gone). Each move of the carried tool that touches the target counts once; every
// period-th count is when the rub sound plays. Depends on the engine's nodes only.
#pragma once

#include "engine/core/node.h"

enum class RubWay { On, Off };

class Rubbing {
public:
    // A layer rubbed on is done at this opacity or more, one rubbed off below kOffDone.
    static constexpr int kOnDone = 220;
    static constexpr int kOffDone = 21;

    struct Contact {
        bool soundDue = false;  // the count reached a multiple of the sound period
        bool done = false;      // the layer was already done: the task is complete
    };

    // One move with contact: counts it, then either reports the layer done or changes its
    // opacity by one step. A missing layer counts but is never done.
    Contact contact(tulip::Node* layer, RubWay way, int soundPeriod);
    // Whether the layer is thick enough (on) or nearly gone (off); a missing layer never is. For
    // tasks that end at the move that takes the layer there rather than at the next contact.
    static bool isDone(const tulip::Node* layer, RubWay way);
    // One counted move without a layer to change (a tool that counts every move, or a scene
    // with layers of its own): true when the rub sound is due.
    bool countMove(int soundPeriod);
    // The layer at its finished opacity: 255 rubbed on, 0 rubbed off.
    static void finish(tulip::Node* layer, RubWay way);
    // The end of a rubbing task.
    void reset() { count_ = 0; }
    int count() const { return count_; }

private:
    int count_ = 0;
};
