/*
 * Builds a prize wheel and runs it from hook to payout. Start() lays out the cones, a latch sets
 * the spinning flag, and Update() waits until the wheel has turned long enough and is slow enough.
 * The marker then names a cone, and that cone calls back into GiveRewards() with its value and a
 * spill position. Once a reward is given, m_IsUsed keeps later latches from starting another spin.
 */
#include "game/practice/SpinWheel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/practice/SpinWheelCone.h"
#include "game/practice/SpinWheelMarker.h"
#include "game/track/CoinSpill.h"
#include "game/track/TrackServices.h"

ENGINE_COMPONENT(SpinWheel)

namespace {
// The prize spill: out and up to the right, spinning.
}  // namespace

void SpinWheel::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_Marker", m_Marker);
    f("m_ConeTemplate", m_ConeTemplate);
    f("m_Parent", m_Parent);
    f("m_ConesToSpawnCount", m_ConesToSpawnCount);
    f("m_AngularDisplacement", m_AngularDisplacement);
    f("m_StartingPos", m_StartingPos);
    f("m_Scale", m_Scale);
    f("m_ColorsToPick", m_ColorsToPick);
    f("m_CoinValuesToPick", m_CoinValuesToPick);
    f("m_RB", m_RB);
    f("m_MinAngularVelToStop", m_MinAngularVelToStop);
    f("m_CoinTemplate", m_CoinTemplate);
    f("m_VFX", m_VFX);
    f("m_Wheel", m_Wheel);
    if (!f.reading()) return;
    // A wheel is dressed from its lists and goes round once: refuse one that cannot be.
    const int count = m_ConesToSpawnCount;
    if (count < 1) f.Fail("m_ConesToSpawnCount: at least one cone, not " + std::to_string(count));
    // Lists longer than the cone count are accepted; SetupCones() leaves the extra entries out.
    if (static_cast<int>(m_CoinValuesToPick.size()) < count)
        f.Fail("m_CoinValuesToPick: a coin value for each of the " + std::to_string(count) + " cones");
    if (static_cast<int>(m_ColorsToPick.size()) < count)
        f.Fail("m_ColorsToPick: a colour for each of the " + std::to_string(count) + " cones");
    for (int value : m_CoinValuesToPick)
        if (value < 0) f.Fail("m_CoinValuesToPick: coin values of 0 or more, not " + std::to_string(value));
    // Half a degree of slack allows for rounded angles: 7 cones at 51.4 give 359.8 and pass, while
    // 7 at 51 give 357 and fail.
    if (std::abs(m_AngularDisplacement * static_cast<float>(count) - 360.f) > 0.5f)
        f.Fail("m_AngularDisplacement: cones that go round the wheel once (" + std::to_string(count) +
               " x m_AngularDisplacement = 360)");
    f("m_MinSpinSeconds", m_MinSpinSeconds, 0.f, 1e6f);
    f("m_WheelSpill", m_WheelSpill);
}

void SpinWheel::Start() {
    SetupCones();
}

void SpinWheel::SetupCones() {
    const engine::Template* cone = m_ConeTemplate.Get();
    if (!cone) return;
    // A wheel without a value and a colour per cone lays out only the cones it can dress.
    const int count = std::min({m_ConesToSpawnCount, static_cast<int>(m_CoinValuesToPick.size()),
                                static_cast<int>(m_ColorsToPick.size())});
    // Cones hang under m_Parent if it is set, otherwise directly under the wheel's own transform.
    engine::Transform* parent = m_Parent ? m_Parent.Get() : transform();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::Instantiate(*cone, transform()->position(), engine::QuatIdentity(), parent);
        go->transform()->SetLocalScale(m_Scale);
        // The local pose set here replaces the world position given to Instantiate(). Every cone
        // gets the same local position and differs only in its turn about z: at 30 degrees a step,
        // cone 3 is turned by 90.
        go->transform()->SetLocalPosition(m_StartingPos);
        go->transform()->SetLocalEulerAngles({0.f, 0.f, m_AngularDisplacement * static_cast<float>(i)});
        // An instance without a SpinWheelCone stays in the scene but gets no value or colour and
        // is not listed in m_Cones.
        if (auto* c = go->GetComponent<SpinWheelCone>()) {
            c->InitCone(m_CoinValuesToPick[size_t(i)], m_ColorsToPick[size_t(i)], *this);
            m_Cones.emplace_back(c);
        }
    }
}

void SpinWheel::OnHookLatch(IBall&) {
    if (!m_IsUsed) m_HasStartedSpinning = true;
}

void SpinWheel::Update() {
    if (!m_HasStartedSpinning) return;
    m_MinHookTimer += engine::GameTime().deltaTime;
    // Speed is not looked at before this time has passed, since a wheel just hooked is still slow
    // and would count as stopped.
    if (m_MinHookTimer <= m_MinSpinSeconds) return;
    const engine::Rigidbody* body = m_RB.Get();
    const engine::Vec3 w = body ? body->angularVelocity() : engine::Vec3(0.f);
    // This is the squared angular speed, so m_MinAngularVelToStop is a squared limit too: 0.05
    // corresponds to a speed of about 0.22. A wheel without a body reads as zero and counts as
    // stopped.
    m_AngularVel = glm::dot(w, w);
    if (m_AngularVel > m_MinAngularVelToStop) return;
    // Cleared whether or not a cone is found, so the marker is asked once per stop; after a miss
    // the next latch sets it again.
    m_HasStartedSpinning = false;
    CheckSelectedCone();
}

bool SpinWheel::CheckSelectedCone() {
    SpinWheelCone* cone = m_Marker ? m_Marker->CheckForCone() : nullptr;
    if (!cone) return false;  // between two cones: the next hook tries again
    cone->OnConeSelected();
    return true;
}

void SpinWheel::GiveRewards(int coins, const engine::Vec3& conePosition) {
    // Must be stored before SpawnCoins(), which reads the amount from this member.
    CoinsToProvide = coins;
    m_IsUsed = true;
    SpawnCoins(conePosition);
    if (engine::ParticleSystem* vfx = m_VFX.Get()) vfx->Play();
    // A kinematic body no longer responds to forces, so the rope cannot turn the wheel after the
    // payout.
    if (engine::Rigidbody* body = m_RB.Get()) body->SetIsKinematic(true);
    TrackServices::PlaySound(Vexlo::Tech::Bindings::Sounds::SpinWheelSound);
    engine::EventLog& log = engine::Runtime::Get().events();
    if (log.enabled()) log.Write("container").Str("container", "SpinWheel").Int("coins", coins).Vec("pos", conePosition);
}

// A cone value of 0 is valid: it spills nothing, yet GiveRewards() still uses up the wheel and
// plays the effect and sound.
void SpinWheel::SpawnCoins(const engine::Vec3& coinPos) {
    if (CoinsToProvide > 0 && m_CoinTemplate.Get())
        StartCoroutine(m_WheelSpill.Spill(m_CoinTemplate, coinPos, CoinsToProvide));
}
