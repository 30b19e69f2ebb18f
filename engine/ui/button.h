// Layout button: a picture button placed in layouts, with touch events (began, moved, ended,
// cancelled) reported to one listener. It claims a touch that begins inside it while it is
// enabled, touchable and visible (with all its ancestors), and shows its pressed picture while
// held. Depends on sprite.h, events.h, director.h.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/sprite.h"

namespace tulip {

class Button : public Sprite {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using TouchCallback = std::function<void(Button* sender, TouchEventType type)>;

    static std::shared_ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                                          const std::string& disabled = "");
    const char* typeName() const override { return "Button"; }

    void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    bool isHighlighted() const { return highlighted_; }
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);

    void onEnter() override;
    void onExit() override;

private:
    bool hit(Vec2 world) const;
    void showPicture();

    TouchCallback callback_;
    std::string normal_, pressed_, disabled_;
    std::string shown_;  // the picture last put on, so a missing one is looked up once
    bool enabled_ = true;
    bool touchEnabled_ = true;
    bool highlighted_ = false;
    unsigned long listener_ = 0;
};

}  // namespace tulip
