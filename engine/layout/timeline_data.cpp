/*
 * Answers which key or value a track has at a frame, counting only keys inside the playing range.
 * Both queries rest on spanAt, which finds the keys by binary search and so needs them sorted by
 * frame. keyIndexAt serves tracks that jump from key to key, valueAt those that blend between two
 * keys.
 */
#include "engine/layout/timeline_data.h"

#include <algorithm>

#include "engine/core/action.h"

namespace tulip {

namespace {

// Maps progress t from 0 to 1 onto the curve; some curves leave that range on the way.
double eased(KeyEase curve, double t) {
    switch (curve) {
        case KeyEase::Linear: return t;
        case KeyEase::InOut: return ease::inOut(t, 2);
        case KeyEase::In: return t * t;
        case KeyEase::Out: return 1 - (1 - t) * (1 - t);
        case KeyEase::SineInOut: return ease::sineInOut(t);
        case KeyEase::BounceInOut: return ease::bounceInOut(t);
        case KeyEase::ElasticInOut: return ease::elasticInOut(t, 0.3);
        case KeyEase::BackOut: return ease::backOut(t);
    }
    return t;
}

// Indices into track.keys, with end exclusive. When begin equals end the range has no keys and
// index must not be used.
struct KeySpan {
    size_t begin = 0, end = 0;  // the keys inside the range
    size_t index = 0;           // the key that holds at the frame
};

// The keys whose frames lie inside [first, last], and the one among them that holds at frame.
KeySpan spanAt(const TimelineTrack& track, int frame, int first, int last) {
    auto frameBefore = [](const TimelineKey& key, int f) { return key.frame < f; };
    auto frameAfter = [](int f, const TimelineKey& key) { return f < key.frame; };
    auto keys = track.keys.begin();
    auto begin = std::lower_bound(keys, track.keys.end(), first, frameBefore);
    auto end = std::upper_bound(begin, track.keys.end(), last, frameAfter);
    auto holding = std::upper_bound(begin, end, frame, frameAfter);
    // With keys at 0, 10, 20 and 30, range 10 to 30 and frame 15, the search stops at key 20 and
    // steps back to key 10. Before the first key in the range there is nothing to step back to, so
    // that first key holds early.
    if (holding != begin) --holding;
    return {static_cast<size_t>(begin - keys), static_cast<size_t>(end - keys), static_cast<size_t>(holding - keys)};
}

}  // namespace

const TimelineAnimation* TimelineData::find(const std::string& name) const {
    for (auto& animation : animations)
        if (animation.name == name) return &animation;
    return nullptr;
}

int keyIndexAt(const TimelineTrack& track, int frame, int first, int last) {
    KeySpan span = spanAt(track, frame, first, last);
    return span.begin == span.end ? -1 : static_cast<int>(span.index);
}

bool valueAt(const TimelineTrack& track, int frame, int first, int last, Vec2& value) {
    KeySpan span = spanAt(track, frame, first, last);
    if (span.begin == span.end) return false;
    const TimelineKey& from = track.keys[span.index];
    // Outside the keys of the range the value is constant: the first key's before it, the last
    // key's after it.
    if (span.index + 1 >= span.end || frame <= from.frame) {
        value = from.value;
        return true;
    }
    const TimelineKey& to = track.keys[span.index + 1];
    // The curve belongs to the key being approached. From 0 at frame 10 to 100 at frame 20 with
    // In, frame 15 gives t = 0.5, eased to 0.25, so 25. The divisor is positive because the next
    // key lies after the current frame.
    double t = eased(to.ease, static_cast<double>(frame - from.frame) / (to.frame - from.frame));
    value = {static_cast<float>(from.value.x + (to.value.x - from.value.x) * t),
             static_cast<float>(from.value.y + (to.value.y - from.value.y) * t)};
    return true;
}

}  // namespace tulip
