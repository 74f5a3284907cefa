#pragma once
// Base of the components that let a body float: inside water it takes the water's drags, is
// pushed up by how deep it lies, damped and, when asked, drifted by a slow turbulence; leaving
// the water gives its own drags back. Overlapping volumes are counted.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine
class Fluid;
class IBall;

class BaseFluidInteractor : public engine::Component {
public:
    // The turbulence noise's phases are drawn from [0, this): apart enough that the six axes
    // drift independently.
    static constexpr float TURBULENCE_OFFSET_RANGE = 6.f;

    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void EnterFluid(Fluid& enteredFluid);
    void ExitFluid(Fluid& fluidToExit);
    // customVolume when set, else the collider's bounds size x * y * z.
    float CalculateVolume() const;
    // A slow horizontal drift: Perlin noise over time, in [-strength, strength] on x and z.
    engine::Vec3 GenerateTurbulence() const;
    virtual void FluidUpdate() = 0;

    int InFluidCount() const { return inFluidCount; }
    Fluid* CurrentFluid() const { return fluid.Get(); }
    float Volume() const { return volume; }

    float customVolume = 0.f;
    float dampeningFactor = 0.1f;
    float waterDrag = 3.f;
    float waterAngularDrag = 1.f;
    bool simulateWaterTurbulence = false;
    float turbulenceStrength = 1.f;
    float turbulenceTimeScale = 0.25f;  // how fast the turbulence drifts (noise units per second)
    float floatStrength = 2.f;
    float sleepAfterRestSeconds = 2.f;  // afloat and slower than the body's sleep threshold this long
    // Off: the turbulence phases are drawn when the body first meets water (and only with
    // turbulence on), so a body that never gets wet takes nothing from the level's random stream.
    bool drawPhasesAtAwake = true;

protected:
    // Buoyancy for a point `depth` under the water line: up x strength x depth x |g| x volume x density.
    engine::Vec3 Buoyancy(float depth, const Fluid& water) const;

    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Collider> coll;
    float volume = 0.f;
    float airDrag = 0.f;
    float airAngularDrag = 0.f;
    int inFluidCount = 0;
    engine::Ref<Fluid> fluid;
    float rndTimeOffset[6] = {};
    float time = 0.f;
    float restTime = 0.f;
    bool m_PhasesDrawn = false;

private:
    void DrawPhases();
    void Log(const char* action) const;
    // The player's ball when this interactor sits on it (it keeps the water drag while aiming).
    IBall* m_ThisBall = nullptr;
};
