// Rubbing a layer on or off: one opacity step per contact until the layer is done, the count
// of contacts and the rub sound every period-th contact.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "game/scenes/activity/Rubbing.h"

namespace {

// Contacts until the first one that reports the layer done (at most limit).
int contactsUntilDone(Rubbing& rubbing, tulip::Node* layer, RubWay way, int limit = 1000) {
    // The period of 30 affects only the sound, not the result. The limit ends the loop if the
    // layer is never done, and the -1 then matches no expected contact count.
    for (int n = 1; n <= limit; ++n)
        if (rubbing.contact(layer, way, 30).done) return n;
    return -1;
}

struct DoneCase {
    const char* what;
    RubWay way;
    int start;
    int contacts;     // the contact that finds the layer done
    int opacityThen;  // the layer's opacity at that moment (the task sets the final one)
};

// The contact that reports done makes no step itself. From 219, the first contact raises the layer
// to 220 and is not yet done; the second finds 220 and is, so two contacts leave it at 220. A
// layer already past the bound, such as 240, is not pulled back to it.
const DoneCase kDoneCases[] = {
    {"foam from nothing: 220 steps up, the next contact is done", RubWay::On, 0, 221, 220},
    {"drops from full: 235 steps down to 20, the next contact is done", RubWay::Off, 255, 236, 20},
    {"a layer already thick enough is done at the first contact", RubWay::On, 240, 1, 240},
    {"drops already nearly gone are done at the first contact", RubWay::Off, 10, 1, 10},
    {"one short of thick enough takes one step", RubWay::On, 219, 2, 220},
};

TEST(Rubbing, StepsTheOpacityOncePerContactUntilDone) {
    for (const DoneCase& c : kDoneCases) {
        tulip::Node layer;
        layer.setOpacity(c.start);
        Rubbing rubbing;
        EXPECT_EQ(contactsUntilDone(rubbing, &layer, c.way), c.contacts) << c.what;
        EXPECT_EQ(layer.opacity(), c.opacityThen) << c.what;
        EXPECT_EQ(rubbing.count(), c.contacts) << c.what;
    }
}

TEST(Rubbing, TheSoundIsDueEveryPeriodthContactAndTheCountRestartsAtReset) {
    tulip::Node layer;
    layer.setOpacity(0);
    Rubbing rubbing;
    std::vector<int> due;
    // 120 contacts from opacity 0 stay short of the 220 at which the layer is done, so each one is
    // an ordinary step.
    for (int n = 1; n <= 120; ++n)
        if (rubbing.contact(&layer, RubWay::On, 50).soundDue) due.push_back(n);
    EXPECT_EQ(due, (std::vector<int>{50, 100}));
    rubbing.reset();
    EXPECT_EQ(rubbing.count(), 0);
    // Had the count gone on from 120, the sound would fall due at 150, on the 30th contact of this
    // loop; after the reset it takes the full 50.
    for (int n = 1; n < 50; ++n) EXPECT_FALSE(rubbing.contact(&layer, RubWay::On, 50).soundDue);
    EXPECT_TRUE(rubbing.contact(&layer, RubWay::On, 50).soundDue);
}

TEST(Rubbing, MovesCountedWithoutContactShareTheCountAndItsSound) {
    tulip::Node layer;
    layer.setOpacity(100);
    Rubbing rubbing;
    // The 29 moves leave the opacity at 100. The contact after them is number 30, so it brings the
    // sound and takes the single step to 99.
    for (int n = 1; n < 30; ++n) EXPECT_FALSE(rubbing.countMove(30)) << n;
    EXPECT_TRUE(rubbing.contact(&layer, RubWay::Off, 30).soundDue);
    EXPECT_EQ(layer.opacity(), 99);
    EXPECT_EQ(rubbing.count(), 30);
}

TEST(Rubbing, WithoutALayerOrASoundPeriodNothingBreaks) {
    Rubbing rubbing;
    Rubbing::Contact contact = rubbing.contact(nullptr, RubWay::Off, 1);
    EXPECT_TRUE(contact.soundDue);
    EXPECT_FALSE(contact.done);
    EXPECT_EQ(rubbing.count(), 1);
    tulip::Node layer;
    // A period of 0 means no sound at all, while the period of 1 above makes the very first
    // contact due.
    EXPECT_FALSE(rubbing.contact(&layer, RubWay::Off, 0).soundDue);
    Rubbing::finish(nullptr, RubWay::On);
}

TEST(Rubbing, IsDoneAtTheSameBoundsAsAContact) {
    struct Case {
        RubWay way;
        int opacity;
        bool done;
    };
    // Each pair straddles a bound by one, showing that 220 and 20 themselves count as done.
    const Case cases[] = {{RubWay::On, 219, false}, {RubWay::On, 220, true}, {RubWay::Off, 21, false},
                          {RubWay::Off, 20, true}};
    for (const Case& c : cases) {
        tulip::Node layer;
        layer.setOpacity(c.opacity);
        EXPECT_EQ(Rubbing::isDone(&layer, c.way), c.done) << c.opacity;
    }
    EXPECT_FALSE(Rubbing::isDone(nullptr, RubWay::Off));
}

TEST(Rubbing, FinishPutsTheLayerAtItsFinalOpacity) {
    tulip::Node layer;
    // 221 is already done for rubbing on but not yet fully opaque, so the test shows finish going
    // on to 255, then straight to 0 without steps.
    layer.setOpacity(221);
    Rubbing::finish(&layer, RubWay::On);
    EXPECT_EQ(layer.opacity(), 255);
    Rubbing::finish(&layer, RubWay::Off);
    EXPECT_EQ(layer.opacity(), 0);
}

}  // namespace
