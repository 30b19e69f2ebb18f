// Particle systems loaded from our own JSON particle files (named ".plist" as the game loads
// them; format: docs/particles.md): an emitter that, while active, emits particles at a rate,
// ages them (position, speed, gravity, size, colour, rotation over life) and removes them when
// they die. Drawn as one textured quad per particle. A missing or malformed file gives a system
// that emits nothing (one log line). Depends on node.h, texture.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"

namespace tulip {

struct ParticleConfig;
class Texture;

class ParticleSystem : public Node {
public:
    static std::shared_ptr<ParticleSystem> create(const std::string& file);
    const char* typeName() const override { return "ParticleSystem"; }

    // Starts emitting again (a system with a duration runs it once more).
    void resetSystem();
    void stopSystem();
    bool isActive() const { return active_; }
    size_t particleCount() const;
    // Particles are emitted at the system's position and then move on their own.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }

    void draw(RenderQueue& queue, const Affine& world, float alpha) override;
    void onEnter() override;

private:
    void advance(float dt);
    struct Particle;
    std::shared_ptr<const ParticleConfig> config_;
    std::shared_ptr<Texture> texture_;
    std::vector<Particle> particles_;
    bool active_ = true;
    bool autoRemove_ = false;
    float elapsed_ = 0;
    float emitCarry_ = 0;
};

}  // namespace tulip
