#pragma once
// How a particle effect looks and moves, as a designer writes it in content/particles/*.json
// ({"type": "ParticlePreset", ...}). Ranges are [min, max] picked per particle; the over-life
// lists are spread evenly over a particle's life. Shapes emit along the emitter's local +y.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"
#include "engine/data/EnumTraits.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

enum class ParticleShape { Cone, Sphere, Hemisphere, Circle };
enum class ParticleBlend { Alpha, Additive };

// Particles one system holds at most, and one burst emits: a preset past it is refused.
constexpr int MAX_PARTICLES = 10000;

struct ParticleBurst {
    float time = 0.f;  // seconds into the cycle
    int count = 10;
    void Fields(FieldVisitor& f);
};

class ParticlePreset : public Asset {
public:
    float duration = 1.f;  // seconds of one emission cycle
    bool looping = false;
    float startDelay = 0.f;
    float rateOverTime = 0.f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 256;

    Vec2 lifetime{1.f, 1.f};                      // seconds
    Vec2 startSpeed{5.f, 5.f};                    // units per second along the shape's direction
    Vec2 startSize{0.3f, 0.3f};                   // world units across
    Vec2 startRotation{0.f, 0.f};                 // degrees
    Vec2 angularVelocity{0.f, 0.f};               // degrees per second
    std::vector<Vec4> startColors = {Vec4(1.f)};  // each particle takes one at random
    float gravity = 0.f;                          // multiples of 9.81 units/s^2 downwards
    float drag = 0.f;                             // v *= 1 / (1 + drag * dt)
    std::vector<float> sizeOverLife;              // multiplies the start size
    std::vector<Vec4> colorOverLife;              // multiplies the start colour

    ParticleShape shape = ParticleShape::Cone;
    float angle = 25.f;   // cone half angle, degrees
    float radius = 0.1f;  // emission radius, world units
    std::string texture = "builtin/softCircle";
    ParticleBlend blend = ParticleBlend::Alpha;
    float stretch = 0.f;     // > 0: quads stretch along their velocity by speed * stretch
    bool worldSpace = true;  // false: particles move with the emitter

    std::shared_ptr<const Image> image;  // the resolved texture

    void Fields(FieldVisitor& f) override;
};

}  // namespace engine

ENGINE_ENUM(engine::ParticleShape, Cone, Sphere, Hemisphere, Circle)
ENGINE_ENUM(engine::ParticleBlend, Alpha, Additive)
