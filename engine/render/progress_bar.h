// Progress bar (the bar kind): shows the part of a picture given by a percentage, growing from
// a midpoint along the bar change rate (midpoint (0, 0.5) with rate (1, 0) fills left to right).
// Progress actions (progressTo, progressFromTo) drive it. Depends on sprite.h, action.h.
#pragma once

#include <memory>

#include "engine/core/action.h"
#include "engine/render/sprite.h"

namespace tulip {

class ProgressBar : public Node, public HasPercentage {
public:
    static std::shared_ptr<ProgressBar> create(std::shared_ptr<Sprite> sprite);
    const char* typeName() const override { return "ProgressBar"; }

    void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
    Vec2 midpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate) { rate_ = rate; }
    Vec2 barChangeRate() const { return rate_; }
    float percentage() const override { return percentage_; }
    void setPercentage(float percentage) override;
    Sprite* sprite() const { return sprite_.get(); }

    void draw(RenderQueue& queue, const Affine& world, float alpha) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Vec2 midpoint_{0, 0.5f};
    Vec2 rate_{1, 0};
    float percentage_ = 0;
};

}  // namespace tulip
