/*
 * Tracks which water a body is in, swaps its drags on the way in and out, and supplies the
 * buoyancy and turbulence that derived classes apply. EnterFluid and ExitFluid keep the count of
 * overlapping volumes; while it is above zero and the body is awake, FixedUpdate calls the derived
 * FluidUpdate. Start must have run for the volume and the air drags to hold the body's own values.
 */
#include "game/track/BaseFluidInteractor.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/Fluid.h"
#include "game/track/IBall.h"

void BaseFluidInteractor::Fields(engine::FieldVisitor& f) {
    f("customVolume", customVolume);
    f("dampeningFactor", dampeningFactor);
    f("waterDrag", waterDrag);
    f("waterAngularDrag", waterAngularDrag);
    f("simulateWaterTurbulence", simulateWaterTurbulence);
    f("turbulenceStrength", turbulenceStrength);
    f("turbulenceTimeScale", turbulenceTimeScale, 0.f, 1e6f);
    f("floatStrength", floatStrength);
    f("sleepAfterRestSeconds", sleepAfterRestSeconds);
    f("drawPhasesAtAwake", drawPhasesAtAwake);
}

void BaseFluidInteractor::Awake() {
    if (drawPhasesAtAwake) DrawPhases();
    rb = gameObject()->GetComponent<engine::Rigidbody>();
    coll = gameObject()->GetComponent<engine::Collider>();
    m_ThisBall = gameObject()->GetComponent<IBall>();
}

// Whatever drag the body has at this moment becomes its air drag, which ExitFluid later restores.
void BaseFluidInteractor::Start() {
    if (engine::Rigidbody* body = rb.Get()) {
        airDrag = body->drag();
        airAngularDrag = body->angularDrag();
    }
    volume = CalculateVolume();
}

// The bounds count as a full box, so a sphere of diameter 1 has volume 1 here, not about 0.52.
// With no custom volume and no collider the result is 0, which also makes buoyancy 0.
float BaseFluidInteractor::CalculateVolume() const {
    if (customVolume != 0.f) return customVolume;
    const engine::Collider* c = coll.Get();
    if (!c) return 0.f;
    const engine::Vec3 size = c->bounds().size();
    return size.x * size.y * size.z;
}

void BaseFluidInteractor::Update() {
    // Lets customVolume change during play; setting it back to 0 keeps the last volume, as the
    // bounds are not measured again.
    if (customVolume != 0.f) volume = customVolume;
}

void BaseFluidInteractor::FixedUpdate() {
    const float dt = engine::GameTime().fixedDeltaTime;
    time += turbulenceTimeScale * dt;
    if (inFluidCount <= 0) return;
    engine::Rigidbody* body = rb.Get();
    if (body && body->IsSleeping()) return;
    FluidUpdate();
    // A body that came to rest afloat is put to sleep until something knocks it: the water's
    // push every step would otherwise keep it awake for nothing.
    if (!body || body->isKinematic()) return;
    const float still = body->sleepThreshold();
    const bool resting = glm::length(body->velocity()) < still && glm::length(body->angularVelocity()) < still;
    // Only unbroken rest counts: 2 s at a 0.02 s step takes about 100 slow steps in a row, and one
    // faster step starts again from zero.
    restTime = resting ? restTime + dt : 0.f;
    if (restTime >= sleepAfterRestSeconds) {
        body->Sleep();
        restTime = 0.f;
    }
}

// Takes six numbers from the runtime's shared random stream, so moving this call shifts what later
// users of that stream draw.
void BaseFluidInteractor::DrawPhases() {
    engine::Random& rng = engine::Runtime::Get().random();
    for (float& offset : rndTimeOffset) offset = rng.Range(0.f, TURBULENCE_OFFSET_RANGE);
    m_PhasesDrawn = true;
}

void BaseFluidInteractor::EnterFluid(Fluid& enteredFluid) {
    if (!m_PhasesDrawn && simulateWaterTurbulence) DrawPhases();
    fluid = &enteredFluid;
    ++inFluidCount;
    // The newest volume wins, and its drags overwrite the configured waterDrag and
    // waterAngularDrag.
    waterDrag = enteredFluid.drag;
    waterAngularDrag = enteredFluid.angularDrag;
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetDrag(waterDrag);
        body->SetAngularDrag(waterAngularDrag);
    }
    Log("enter");
}

void BaseFluidInteractor::ExitFluid(Fluid& fluidToExit) {
    if (fluid.Get() == &fluidToExit) fluid = nullptr;
    --inFluidCount;
    // An exit without a matching entry must not leave the count negative, or the next entry would
    // still read as dry.
    if (inFluidCount < 0) inFluidCount = 0;
    // After entering two overlapping volumes and leaving one, the count is 1 and the water drags
    // stay.
    if (inFluidCount > 0) return;
    Log("leave");
    // A ball that aims or shoots out of the water keeps the water's hold until it next leaves.
    if (m_ThisBall && m_ThisBall->IsAimingOrShooting()) return;
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetDrag(airDrag);
        body->SetAngularDrag(airAngularDrag);
    }
}

engine::Vec3 BaseFluidInteractor::GenerateTurbulence() const {
    // Maps noise from 0..1 to -1..1: noise 0.75 at strength 2 gives a drift of 1.
    const float p = 2.f * engine::PerlinNoise(time + rndTimeOffset[0], time + rndTimeOffset[1]) - 1.f;
    const float q = 2.f * engine::PerlinNoise(time + rndTimeOffset[4], time + rndTimeOffset[5]) - 1.f;
    return engine::Vec3(p * turbulenceStrength, 0.f, q * turbulenceStrength);
}

engine::Vec3 BaseFluidInteractor::Buoyancy(float depth, const Fluid& water) const {
    // Only the size of gravity is used; the direction is fixed to up. Strength 2, depth 0.5,
    // gravity 9.81, volume 1 and density 1 give a force of 9.81.
    const float g = glm::length(engine::Physics::gravity());
    return engine::Vec3(0.f, 1.f, 0.f) * floatStrength * depth * g * volume * water.density;
}

void BaseFluidInteractor::Log(const char* action) const {
    engine::EventLog& log = engine::Runtime::Get().events();
    if (log.enabled())
        log.Write("water")
            .Str("object", gameObject()->name)
            .Str("action", action)
            .Vec("pos", transform()->position());
}
