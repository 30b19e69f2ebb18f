/*
 * Pairs a weak reference to the popup node with a shared timeline, so a popup whose layer has gone
 * can still be told to speak or close and simply moves nothing.
 */
#include "game/common/SpeechPopup.h"

#include "engine/core/action.h"
#include "engine/layout/layout.h"
#include "game/common/Music.h"

SpeechPopup SpeechPopup::load(tulip::Node* layer, const std::string& file, int zOrder) {
    SpeechPopup popup;
    if (!layer) return popup;
    auto node = tulip::Layout::createNode(file);
    popup.timeline_ = tulip::Layout::createTimeline(file);
    node->setPosition(kParked);
    node->runAction(popup.timeline_);
    layer->addChild(node, zOrder);
    popup.node_ = node;
    return popup;
}

unsigned SpeechPopup::speak(Music& sound, const std::string& voice, tulip::Vec2 to, double seconds) const {
    if (auto node = node_.lock()) {
        node->runAction(tulip::easeBounceInOut(tulip::moveTo(seconds, to)));
        if (timeline_) timeline_->play("lipAnim", true);
    }
    // The voice is requested even when the node is gone or was never loaded; 0 comes back when the
    // sound switches block it.
    return sound.playEffect(voice, false);
}

void SpeechPopup::close(tulip::Vec2 to, double seconds) const {
    if (auto node = node_.lock()) node->runAction(tulip::easeBounceInOut(tulip::moveTo(seconds, to)));
}
