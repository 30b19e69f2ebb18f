// Particle systems loaded from our own JSON particle files (named ".plist" as the game loads
// them; format: docs/particles.md): an emitter that, while active, emits particles at a rate,
// ages them (position, speed, gravity, size, colour, rotation over life) and removes them when
// they die. Particles start where the system stands in its parent and then move on their own
// (moving the system later leaves a trail); the system's rotation and scale shape their spread.
// Drawn as one textured quad per particle (solid squares without a texture). A missing or
// malformed file gives a system that emits nothing (one log line).
// Depends on node.h, texture.h, particle_config.h.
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
    ParticleSystem();
    ~ParticleSystem() override;
    static std::shared_ptr<ParticleSystem> create(const std::string& file);
    const char* typeName() const override { return "ParticleSystem"; }

    // Starts emitting again (a system with a duration runs it once more); live particles stay.
    void resetSystem();
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    size_t particleCount() const;
    // Once a finite emission is over and the last particle has died, the system leaves its parent.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }

    void draw(RenderQueue& queue, const Affine& world, float alpha) override;
    // Advances with frame time only while on the running scene.
    void onEnter() override;
    void onExit() override;

private:
    struct Particle;
    void load(const std::string& file);
    void advance(float dt);
    void emit(float seconds);
    Particle makeParticle() const;

    std::shared_ptr<const ParticleConfig> config_;
    std::shared_ptr<Texture> texture_;
    std::vector<Particle> particles_;
    bool active_ = false;
    bool autoRemove_ = false;
    float elapsed_ = 0;
    float emitCarry_ = 0;
};

}  // namespace tulip
