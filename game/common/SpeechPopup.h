// Speech popup: a character talks from a popup layout (with its own timeline) that waits above
// the screen, drops in with a bounce while its "lipAnim" loops and the voice line plays, and
// goes back up when closed. Depends on the engine's layouts and actions, and Music.
#pragma once

#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/node.h"
#include "engine/layout/timeline.h"

class Music;

class SpeechPopup {
public:
    static constexpr tulip::Vec2 kParked{187, 1000};
    static constexpr tulip::Vec2 kSpeaking{187, 308};
    static constexpr double kMoveSeconds = 0.5;

    SpeechPopup() = default;
    // Loads the popup and its timeline, parks it and adds it to the layer.
    static SpeechPopup load(tulip::Node* layer, const std::string& file, int zOrder);

    // Drops in to the point, moves the lips and starts the voice line; returns its effect id.
    unsigned speak(Music& sound, const std::string& voice, tulip::Vec2 to = kSpeaking,
                   double seconds = kMoveSeconds) const;
    // Goes back up (the lips keep moving out of sight).
    void close(tulip::Vec2 to = kParked, double seconds = kMoveSeconds) const;

    tulip::Node* node() const { return node_.lock().get(); }
    tulip::Timeline* timeline() const { return timeline_.get(); }

private:
    std::weak_ptr<tulip::Node> node_;
    std::shared_ptr<tulip::Timeline> timeline_;
};
