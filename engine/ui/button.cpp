/*
 * A sprite that picks its picture from its state and turns touches into call-backs. onEnter()
 * registers a touch listener and onExit() removes it; in between, the handlers update
 * highlighted_, refresh the picture through showPicture() and report last, so the game's call-back
 * sees the new state.
 */
#include "engine/ui/button.h"

#include "engine/core/director.h"
#include "engine/ui/hit_test.h"

namespace tulip {

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
    auto button = Node::create<Button>();
    button->setAnchorPoint({0.5f, 0.5f});
    button->loadTextures(normal, pressed, disabled);
    return button;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    normal_ = normal;
    pressed_ = pressed;
    disabled_ = disabled;
    showPicture();
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) highlighted_ = false;
    showPicture();
}

// The disabled picture wins over the pressed one, and a state whose picture name is empty falls
// back to the normal picture.
void Button::showPicture() {
    const std::string* picture = &normal_;
    if (!enabled_ && !disabled_.empty()) picture = &disabled_;
    else if (highlighted_ && !pressed_.empty()) picture = &pressed_;
    if (*picture == shown_) return;
    shown_ = *picture;
    if (picture->empty()) assign(nullptr, "");
    else assign(TextureCache::instance().get(*picture), *picture);
}

bool Button::hit(Vec2 world) const { return worldBoundingBox(*this).containsPoint(world); }

void Button::onEnter() {
    TouchListener listener;
    listener.swallowTouches = true;
    // Each handler holds the button while the game's call-back runs: it may remove the button.
    auto report = [this](TouchEventType type) {
        auto keep = sharedFromThis();
        // The copy keeps the running function alive if the call-back sets another listener on this
        // button.
        auto callback = callback_;
        if (callback) callback(this, type);
    };
    listener.onTouchBegan = [this, report](Touch& touch) {
        // touchEnabled_ is checked only here, so clearing it does not cut short a touch already
        // held; enabled_ is tested again on each move and at the end.
        if (!enabled_ || !touchEnabled_ || !isShownInTree(*this) || !hit(touch.location)) return false;
        highlighted_ = true;
        showPicture();
        report(TouchEventType::Began);
        return true;
    };
    listener.onTouchMoved = [this, report](Touch& touch) {
        // Sliding off the button drops the pressed picture and sliding back restores it; Moved is
        // reported either way.
        highlighted_ = enabled_ && hit(touch.location);
        showPicture();
        report(TouchEventType::Moved);
    };
    // Lifted off the button, the press is cancelled rather than ended.
    listener.onTouchEnded = [this, report](Touch& touch) {
        bool inside = enabled_ && hit(touch.location);
        highlighted_ = false;
        showPicture();
        report(inside ? TouchEventType::Ended : TouchEventType::Canceled);
    };
    listener.onTouchCancelled = [this, report](Touch&) {
        highlighted_ = false;
        showPicture();
        report(TouchEventType::Canceled);
    };
    listener_ = Director::instance().eventDispatcher().addTouchListener(std::move(listener), this);
}

void Button::onExit() {
    if (listener_) Director::instance().eventDispatcher().removeListener(listener_);
    listener_ = 0;
    // Cleared so that a button removed while held does not come back pressed at its next
    // onEnter().
    highlighted_ = false;
    showPicture();
}

}  // namespace tulip
