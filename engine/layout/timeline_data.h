// Timeline data: the parsed, immutable key-frame tracks and named frame ranges of one layout
// file, shared by every Timeline made from that file. Also the evaluation of a track at a frame.
// Depends on geometry.h. Does not touch nodes (timeline.cpp applies the values).
#pragma once

#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace tulip {

enum class TrackProperty { Position, Scale, Rotation, Opacity, Visible, Picture };

enum class KeyEase { Linear, InOut, In, Out, SineInOut, BounceInOut, ElasticInOut, BackOut };

struct TimelineKey {
    int frame = 0;
    Vec2 value;           // position, scale; rotation and opacity use x
    bool visible = true;  // visible
    std::string picture;  // picture
    KeyEase ease = KeyEase::Linear;  // shapes the approach to this key from the previous one
};

struct TimelineTrack {
    std::string nodePath;            // as written, for messages
    std::vector<std::string> path;   // child names from the timeline's node; empty = that node
    TrackProperty property = TrackProperty::Position;
    std::vector<TimelineKey> keys;   // sorted by frame
};

struct TimelineAnimation {
    std::string name;
    int start = 0, end = 0;  // inclusive
};

struct TimelineData {
    std::string file;
    double fps = 30;
    std::vector<TimelineAnimation> animations;
    std::vector<TimelineTrack> tracks;
    int lastFrame = 0;  // the last frame any key or animation uses

    const TimelineAnimation* find(const std::string& name) const;
};

// The index of the key that holds at frame among the track's keys inside [first, last]
// (the last key at or before the frame; the first one before it), or -1 when none lies there.
int keyIndexAt(const TimelineTrack& track, int frame, int first, int last);

// The interpolated value of a position, scale, rotation or opacity track at frame, considering
// only keys inside [first, last]. False when no key lies there.
bool valueAt(const TimelineTrack& track, int frame, int first, int last, Vec2& value);

}  // namespace tulip
