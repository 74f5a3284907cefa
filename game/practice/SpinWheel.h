#pragma once
// The prize wheel: cones of coin values around a wheel that turns freely on its axle. A hook
// holding on it starts the spin (the rope's pull turns it); at least 3 s later, once it has
// slowed down enough, the pointer picks the cone under it and the wheel pays that many coins
// and stops dead. Between two cones it pays nothing and waits for the next hook.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/Assets.h"
#include "game/track/CoinSpill.h"
#include "game/track/IObstacle.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
class Template;
}  // namespace engine
class SpinWheelCone;
class SpinWheelMarker;

class SpinWheel : public IObstacle {
public:
    // Seconds of spinning before the pointer may pick.
    float m_MinSpinSeconds = 3.f;
    // The coins out of the wheel once it stops.
    CoinSpill m_WheelSpill{{2.f, 1.5f, -2.f}, {3.f, 2.5f, 2.f}, 50.f, 5000.f, 0.05f, 1.f};

    void Fields(engine::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    bool CanAIAttach() const override { return true; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return m_Wheel ? m_Wheel.Get() : transform(); }
    bool CanBreakHook() const override { return false; }
    bool CanHookLatch() const override { return true; }
    void OnBallHit(IBall& /*ball*/) override {}
    void OnHookLatch(IBall& sourceBall) override;

    // Lays out m_ConesToSpawnCount cones, cone i with value and colour i.
    void SetupCones();
    // Asks the pointer for its cone and selects it; false when there is none.
    bool CheckSelectedCone();
    void GiveRewards(int coins, const engine::Vec3& conePosition);
    void SpawnCoins(const engine::Vec3& coinPos);

    bool IsUsed() const { return m_IsUsed; }
    bool HasStartedSpinning() const { return m_HasStartedSpinning; }
    const std::vector<engine::Ref<SpinWheelCone>>& Cones() const { return m_Cones; }

    engine::Ref<SpinWheelMarker> m_Marker;
    engine::AssetRef<engine::Template> m_ConeTemplate;
    engine::Ref<engine::Transform> m_Parent;
    int m_ConesToSpawnCount = 0;
    float m_AngularDisplacement = 0.f;
    engine::Vec3 m_StartingPos{0.f};
    engine::Vec3 m_Scale{1.f};
    std::vector<engine::Vec4> m_ColorsToPick;
    std::vector<int> m_CoinValuesToPick;
    engine::Ref<engine::Rigidbody> m_RB;
    float m_MinAngularVelToStop = 0.05f;
    engine::AssetRef<engine::Template> m_CoinTemplate;
    engine::Ref<engine::ParticleSystem> m_VFX;
    engine::Ref<engine::Transform> m_Wheel;
    int CoinsToProvide = 0;

private:
    bool m_HasStartedSpinning = false;
    float m_MinHookTimer = 0.f;
    float m_AngularVel = 0.f;
    bool m_IsUsed = false;
    std::vector<engine::Ref<SpinWheelCone>> m_Cones;
};
