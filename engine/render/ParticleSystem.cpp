/*
 * Runs particle effects on the CPU and turns them into camera-facing quads. Play starts a cycle,
 * Update passes each frame's time to Simulate, which moves the particles and emits new ones, and
 * AppendGeometry draws what is alive. Emission ends before the effect does: the remaining
 * particles live out their time, and only then does Finish apply the stop action, once per run.
 * Without a preset these steps do nothing.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentError.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/ColorGradient.h"
#include "engine/render/TextureLibrary.h"

namespace engine {

ENGINE_COMPONENT(ParticleSystem)

namespace {
constexpr float GRAVITY = 9.81f;
constexpr float TWO_PI = 6.2831853f;

// A range whose ends are equal returns that value without drawing a random number.
float Pick(Random& r, const Vec2& range) {
    return range.x >= range.y ? range.x : r.Range(range.x, range.y);
}

// A direction within `halfAngle` degrees of +y.
Vec3 ConeDirection(Random& r, float halfAngle) {
    // Picking the cosine evenly, not the angle, spreads directions evenly over the sphere's
    // surface instead of crowding them around +y. 90 degrees gives cosMax 0, the upper half, and
    // 180 gives -1, the full sphere.
    const float cosMax = std::cos(Clamp(halfAngle, 0.f, 180.f) * DEG2RAD);
    const float cosT = r.Range(cosMax, 1.f);
    // Rounding could push the difference just below 0, and the root would then be NaN.
    const float sinT = std::sqrt(std::max(0.f, 1.f - cosT * cosT));
    const float phi = r.Range(0.f, TWO_PI);
    return Vec3(sinT * std::cos(phi), cosT, sinT * std::sin(phi));
}
}  // namespace

std::shared_ptr<ParticlePreset> ParticleSystem::LoadPreset(const std::string& presetName) {
    // A bare name such as "sparks" becomes "particles/sparks"; a name with a slash is taken as a
    // full path.
    const std::string path =
        presetName.find('/') == std::string::npos ? "particles/" + presetName : presetName;
    Assets& assets = Runtime::Get().assets();
    if (!assets.Exists(path)) throw ContentError(path, "", "a particle preset in content/particles/");
    return assets.Load<ParticlePreset>(path);
}

// The order matters. The preset loads first, so a bad name throws before an object exists, and the
// transform is set before Play, which may emit at once from that position.
ParticleSystem* ParticleSystem::Spawn(const std::string& presetName, const Vec3& position,
                                      const Quat& rotation, float scale, Transform* parent, bool play) {
    auto p = LoadPreset(presetName);
    ParticleSystem* ps = NewCopy(presetName, parent);
    ps->transform()->SetPositionAndRotation(position, rotation);
    ps->transform()->SetLocalScale(Vec3(scale));
    ps->preset = AssetRef<ParticlePreset>(p);
    Runtime::Get().events().Write("particle").Str("name", presetName);
    if (play) ps->Play();
    return ps;
}

ParticleSystem* ParticleSystem::NewCopy(const std::string& name, Transform* parent) {
    // One template per effect name for the whole program; the pool keeps finished copies.
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> s_templates;
    auto it = s_templates.find(name);
    if (it == s_templates.end()) {
        // playOnAwake is off because Spawn assigns the preset only after the copy exists. The
        // Destroy action lets a copy remove itself when its last particle has died.
        nlohmann::json tree = {
            {"name", name},
            {"components",
             {{{"type", "ParticleSystem"}, {"playOnAwake", false}, {"stopAction", "Destroy"}}}}};
        it = s_templates
                 .emplace(name, std::make_unique<Template>("(particle copy " + name + ")", std::move(tree)))
                 .first;
    }
    return Instantiate(*it->second, parent)->GetComponent<ParticleSystem>();
}

void ParticleSystem::Recycle() {
    m_particles.clear();
    m_time = m_delay = m_rateCarry = 0.f;
    m_nextBurst = 0;
    m_playing = m_emitting = false;
    // Counts as finished while idle, so that Simulate does not run the stop action on a system
    // that has not played yet.
    m_finished = true;
    RejoinDrawOrder();
}

void ParticleSystem::Awake() {
    if (preset) m_particles.reserve(static_cast<size_t>(preset->maxParticles));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake && preset && !m_playing) Play();
}

void ParticleSystem::Play() {
    if (!preset) return;
    // Reserved here too, because Spawn assigns the preset after the object is created, when Awake
    // may have found none.
    m_particles.reserve(static_cast<size_t>(preset->maxParticles));
    m_playing = true;
    m_emitting = true;
    m_finished = false;
    // Restarts the cycle but keeps particles still alive from an earlier run.
    m_time = 0.f;
    m_delay = preset->startDelay;
    m_rateCarry = 0.f;
    m_nextBurst = 0;
    // Bursts at time 0 come out at once, so a spawned effect shows on its first frame.
    if (m_delay <= 0.f) Simulate(0.f);
}

// Without clear, the living particles go on moving and fading. In both cases the stop action
// follows from a later Simulate, once no particles are left.
void ParticleSystem::Stop(bool clear) {
    m_emitting = false;
    m_playing = false;
    if (clear) m_particles.clear();
}

void ParticleSystem::Emit(int count) {
    if (!preset) return;
    // Emit also works without Play. Clearing the flag makes the stop action run after these
    // particles die.
    m_finished = false;
    for (int i = 0; i < count; ++i) EmitOne(*preset);
}

void ParticleSystem::EmitOne(const ParticlePreset& p) {
    // At the limit the new particle is dropped; older ones are not replaced.
    if (m_particles.size() >= static_cast<size_t>(p.maxParticles)) return;
    Random& r = Runtime::Get().random();
    const Transform* t = transform();
    // Only x is read, so sizes and speeds assume a uniform scale.
    const float scale = t->lossyScale().x;
    Vec3 dir(0, 1, 0), offset(0.f);
    switch (p.shape) {
        case ParticleShape::Cone: {
            dir = ConeDirection(r, p.angle);
            // The square root spreads points evenly over the disc: a random value of 0.25 gives
            // half the radius, and the disc inside that has a quarter of the area.
            const float a = r.Range(0.f, TWO_PI), d = std::sqrt(r.Value()) * p.radius;
            offset = Vec3(std::cos(a) * d, 0.f, std::sin(a) * d);
            break;
        }
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere:
            dir = ConeDirection(r, p.shape == ParticleShape::Sphere ? 180.f : 90.f);
            // The cube root does the same for a volume: 0.125 gives half the radius, which
            // encloses an eighth of the ball. The offset lies along dir, so particles fly straight
            // out from the centre.
            offset = dir * (p.radius * std::cbrt(r.Value()));
            break;
        case ParticleShape::Circle: {
            // Outwards in the emitter's xz plane, lifted by up to `angle` degrees.
            const float a = r.Range(0.f, TWO_PI), lift = r.Range(0.f, p.angle) * DEG2RAD;
            const Vec3 out(std::cos(a), 0.f, std::sin(a));
            dir = out * std::cos(lift) + Vec3(0, std::sin(lift), 0);
            offset = out * p.radius;
            break;
        }
    }
    Particle q;
    const Quat rot = t->rotation();
    // In world space the emitter's pose is applied once, here, and particles stay behind when it
    // moves. Otherwise they keep local coordinates, which AppendGeometry transforms on each draw.
    q.position = p.worldSpace ? t->position() + rot * (offset * scale) : offset * scale;
    q.velocity = (p.worldSpace ? rot * dir : dir) * (Pick(r, p.startSpeed) * scale);
    const Vec4 c = p.startColors[static_cast<size_t>(r.Range(0, static_cast<int>(p.startColors.size())))];
    q.color = c;
    q.age = 0.f;
    q.lifetime = Pick(r, p.lifetime);
    q.size = Pick(r, p.startSize) * scale;
    q.rotation = Pick(r, p.startRotation) * DEG2RAD;
    // The random sign makes about half the particles spin the other way, so [90, 90] gives 90 or
    // -90 degrees per second.
    q.angularVelocity = Pick(r, p.angularVelocity) * DEG2RAD * (r.Value() < 0.5f ? -1.f : 1.f);
    m_particles.push_back(q);
}

// Moves the old particles before emitting, so new ones start at age 0 and are first moved by the
// next step.
void ParticleSystem::Simulate(float dt) {
    if (!preset) return;
    const ParticlePreset& p = *preset;
    // Age and move the live particles; the dead are swapped out in place.
    const Vec3 g(0.f, -GRAVITY * p.gravity, 0.f);
    // Dividing keeps the factor between 0 and 1 however long the step is: drag 2 and a step of 0.5
    // s give 0.5. Subtracting drag * dt could reverse the velocity.
    const float damp = p.drag > 0.f ? 1.f / (1.f + p.drag * dt) : 1.f;
    for (size_t i = 0; i < m_particles.size();) {
        Particle& q = m_particles[i];
        q.age += dt;
        if (q.age >= q.lifetime) {
            // The last particle fills the gap, and i stays put so that it is handled in this step
            // too. This avoids shifting the rest, but particles do not keep their order.
            q = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        q.velocity = (q.velocity + g * dt) * damp;
        q.position += q.velocity * dt;
        q.rotation += q.angularVelocity * dt;
        ++i;
    }
    if (m_emitting) {
        if (m_delay > 0.f) {
            m_delay -= dt;
            if (m_delay > 0.f) return;
            // With 0.1 s of delay left and a step of 0.25 s, m_delay becomes -0.15 and emission
            // starts with 0.15 s.
            dt = -m_delay;  // the part of the step after the delay
            m_delay = 0.f;
        }
        m_time += dt;
        // The fraction carries over so that low rates still emit: at 30 per second and steps of
        // 0.02 s it grows to 0.6, then 1.2, which emits one particle and leaves 0.2.
        m_rateCarry += p.rateOverTime * dt;
        while (m_rateCarry >= 1.f) {
            EmitOne(p);
            m_rateCarry -= 1.f;
        }
        // Bursts are sorted by time; the cursor walks them once per cycle.
        while (true) {
            // A step may span several cycles. With duration 1, looping and m_time 2.5, two full
            // cycles of bursts come out, then those up to 0.5. Bursts timed after the duration
            // never fire.
            const float cycleEnd = std::min(m_time, p.duration);
            while (m_nextBurst < p.bursts.size() && p.bursts[m_nextBurst].time <= cycleEnd)
                Emit(p.bursts[m_nextBurst++].count);
            if (m_time < p.duration) break;
            if (!p.looping) {
                m_emitting = false;
                m_playing = false;
                break;
            }
            // Subtracting instead of resetting to 0 keeps the overshoot, so loops do not drift.
            m_time -= p.duration;
            m_nextBurst = 0;
        }
    }
    if (!m_emitting && m_particles.empty() && !m_finished) Finish();
}

void ParticleSystem::Finish() {
    // Set before the action so that a further Simulate does not apply it again.
    m_finished = true;
    if (stopAction == ParticleStopAction::Destroy) {
        Destroy(gameObject());
    } else if (stopAction == ParticleStopAction::Disable) {
        gameObject()->SetActive(false);
    }
}

void ParticleSystem::Update() {
    Simulate(Runtime::Get().time().deltaTime);
}

void ParticleSystem::AppendGeometry(GeometryBuffer& out, const ViewInfo& view) {
    if (!preset || m_particles.empty()) return;
    const ParticlePreset& p = *preset;
    const std::shared_ptr<const Image>& image = p.image ? p.image : TextureLibrary::White();
    const Mat4 toWorld = p.worldSpace ? Mat4(1.f) : transform()->localToWorldMatrix();
    // The whole system gets one depth, that of its emitter, so it is sorted against other geometry
    // as a unit.
    out.Begin(image, p.blend == ParticleBlend::Additive ? BlendMode::Additive : BlendMode::Alpha,
              view.Depth(transform()->position()));
    for (const Particle& q : m_particles) {
        // Stays below 1, because Simulate removes a particle once its age reaches its lifetime.
        const float life = q.age / q.lifetime;
        const float size = q.size * SampleCurve(p.sizeOverLife, life);
        if (size <= 0.f) continue;
        const Vec4 color = q.color * SampleGradient(p.colorOverLife, life) * tint;
        if (color.w <= 0.f) continue;
        const Vec3 pos = p.worldSpace ? q.position : Vec3(toWorld * Vec4(q.position, 1.f));
        if (p.stretch > 0.f) {
            out.AddStretched(view, pos, q.velocity, size, p.stretch, color);
        } else {
            out.AddBillboard(view, pos, size, q.rotation, color);
        }
    }
}

// Covers the settings only; live particles and the position in the cycle are not passed on.
void ParticleSystem::Fields(FieldVisitor& f) {
    f("preset", preset);
    f("playOnAwake", playOnAwake);
    f("stopAction", stopAction);
    f("tint", tint);
}

}  // namespace engine
