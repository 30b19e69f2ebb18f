/*
 * Runs a particle emitter as a scene node. While the node is entered, a scheduled callback calls
 * advance, which ages the living particles, drops the dead, and lets emit add new ones from
 * makeParticle; draw then pushes one quad for each. The random choices are made at birth and
 * stored as start values and rates per second. active_ is set only when config_ is, and particles
 * exist only once it has been active, so advance and makeParticle can use config_ unchecked.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/core/render_queue.h"
#include "engine/render/particle_config.h"
#include "engine/render/texture.h"

namespace tulip {

namespace {

const std::string kScheduleKey = "particles";

// Uniform in [-1, 1).
float signedRandom() { return static_cast<float>(lrand48()) / 1073741824.0f - 1.0f; }

// Mean 100 with variance 20 gives values from 80 to 120.
float pick(const Spread& spread) { return spread.mean + spread.variance * signedRandom(); }

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// A clockwise turn by `degrees`, as node rotation is.
Affine turn(float degrees) {
    float r = -radians(degrees);
    float cosR = std::cos(r), sinR = std::sin(r);
    return {cosR, sinR, -sinR, cosR, 0, 0};
}

// Adding 0.5 rounds to nearest: 127.5 gives 128. The clamp comes first, so the largest sum, 255.5,
// still truncates to 255.
uint8_t channel(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f); }

}  // namespace

struct ParticleSystem::Particle {
    Vec2 start;   // where the system stood in its parent when the particle was born
    Vec2 offset;  // from start, in the system's own axes
    Vec2 velocity;
    float age = 0, life = 1;
    float size = 0, sizePerSecond = 0;
    float spin = 0, spinPerSecond = 0;
    std::array<float, 4> color{}, colorPerSecond{};
};

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    auto system = Node::create<ParticleSystem>();
    system->load(file);
    return system;
}

void ParticleSystem::load(const std::string& file) {
    config_ = loadParticleConfig(file);
    if (!config_) return;
    if (!config_->texture.empty()) texture_ = TextureCache::instance().get(config_->texture);
    active_ = true;
}

void ParticleSystem::resetSystem() {
    // A system whose file failed to load stays inactive even when reset.
    active_ = config_ != nullptr;
    elapsed_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCarry_ = 0;
}

size_t ParticleSystem::particleCount() const { return particles_.size(); }

void ParticleSystem::onEnter() {
    schedule([this](float dt) { advance(dt); }, 0, kScheduleKey);
}

void ParticleSystem::onExit() { unschedule(kScheduleKey); }

void ParticleSystem::advance(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        // Gravity acts in the system's own axes, like the velocity, so turning the system turns
        // the fall as well.
        p.velocity = p.velocity + config_->gravity * dt;
        p.offset = p.offset + p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
        p.spin += p.spinPerSecond * dt;
        for (int i = 0; i < 4; ++i) p.color[i] += p.colorPerSecond[i] * dt;
    }
    // The dead go before emit runs, so their places are free for this step's births. Newborns are
    // not aged until the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (active_) {
        float emitting = dt;
        // Only the part of the step inside the duration emits: duration 1, elapsed 0.95 and dt 0.1
        // leave 0.05 seconds. The clamp needs dt to be at least 0.
        if (config_->duration >= 0) emitting = std::clamp(config_->duration - elapsed_, 0.0f, dt);
        elapsed_ += dt;
        emit(emitting);
        if (config_->duration >= 0 && elapsed_ >= config_->duration) active_ = false;
    }
    // Kept last because the parent may hold the last reference to this system. A stopped system,
    // or one whose file failed, leaves this way too.
    if (!active_ && particles_.empty() && autoRemove_ && parent()) removeFromParent();
}

void ParticleSystem::emit(float seconds) {
    // The fraction carries over to later steps: at 10 per second, steps of 0.016 add 0.16 each, so
    // the seventh reaches 1.12, emits one and keeps 0.12.
    emitCarry_ += config_->emissionRate * seconds;
    auto due = static_cast<size_t>(emitCarry_);
    emitCarry_ -= static_cast<float>(due);
    auto capacity = static_cast<size_t>(config_->maxParticles);
    // Births beyond the room are lost, not postponed: with 98 of 100 alive and 5 due, 2 are made.
    size_t room = particles_.size() < capacity ? capacity - particles_.size() : 0;
    for (size_t i = 0; i < std::min(due, room); ++i) {
        Particle p = makeParticle();
        if (p.life > 0) particles_.push_back(p);
    }
}

ParticleSystem::Particle ParticleSystem::makeParticle() const {
    const ParticleConfig& c = *config_;
    Particle p;
    p.start = nodeToParentTransform().apply({0, 0});
    p.offset = {c.positionVariance.x * signedRandom(), c.positionVariance.y * signedRandom()};
    float direction = radians(pick(c.angle));
    float speed = pick(c.speed);
    p.velocity = {std::cos(direction) * speed, std::sin(direction) * speed};
    p.life = pick(c.life);
    // Returns before the divisions by life below; emit discards such a particle.
    if (p.life <= 0) return p;
    p.size = std::max(0.0f, pick(c.startSize));
    // From size 16 to 4 over a life of 2 seconds is -6 per second.
    p.sizePerSecond = (std::max(0.0f, pick(c.endSize)) - p.size) / p.life;
    p.spin = pick(c.startSpin);
    p.spinPerSecond = (pick(c.endSpin) - p.spin) / p.life;
    for (int i = 0; i < 4; ++i) {
        p.color[i] = std::clamp(c.startColor[i] + c.startColorVariance[i] * signedRandom(), 0.0f, 255.0f);
        float end = std::clamp(c.endColor[i] + c.endColorVariance[i] * signedRandom(), 0.0f, 255.0f);
        p.colorPerSecond[i] = (end - p.color[i]) / p.life;
    }
    return p;
}

void ParticleSystem::draw(RenderQueue& queue, const Affine& world, float alpha) {
    if (particles_.empty() || alpha <= 0) return;
    Affine toParent = nodeToParentTransform();
    if (toParent.a * toParent.d - toParent.b * toParent.c == 0) return;  // scaled to nothing
    // Takes the system's own current transform back out of `world`, so a particle's start stays
    // put in the parent when the system moves. The inverse needs the nonzero determinant checked
    // above.
    Affine parentWorld = world * toParent.inverted();
    Affine axes = toParent;
    // Rotation and scale without position: the position is already in each particle's start.
    axes.tx = axes.ty = 0;
    Quad quad;
    quad.texture = texture_.get();
    if (texture_) quad.source = {0, 0, texture_->size().width, texture_->size().height};
    quad.globalZ = globalZOrder();
    for (const Particle& p : particles_) {
        Vec2 at = p.start + axes.apply(p.offset);
        Affine local = axes;
        local.tx = at.x;
        local.ty = at.y;
        // Applied right to left: the quad spins about its centre, takes the system's turn and
        // scale, moves to its place in the parent, then goes to world.
        quad.world = parentWorld * local * turn(p.spin);
        quad.dest = {-p.size / 2, -p.size / 2, p.size, p.size};
        quad.color = {channel(p.color[0]), channel(p.color[1]), channel(p.color[2]), channel(p.color[3] * alpha)};
        queue.push(quad);
    }
}

}  // namespace tulip
