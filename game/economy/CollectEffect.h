#pragma once
// A world-space pickup effect: the object jumps to a random nearby point, then homes in on its
// target, speeding up, and hides on arrival.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/EnumTraits.h"

namespace engine {
class Transform;
}

class CollectEffect : public engine::Component {
public:
    enum class State : int32_t { None = 0, Dispurse = 1, MoveTowardsTarget = 2 };
    // Squared distance under which the object counts as arrived.
    static constexpr float ARRIVED_SQR_DISTANCE = 0.2f;

    void Fields(engine::FieldVisitor& f) override;
    void Update() override;

    void Collect();

    State currentState() const { return m_CurrentState; }
    void SetTarget(engine::Transform* target);

private:
    State m_CurrentState = State::None;
    engine::Vec3 m_RandomPosExtentsMin{-5.f, 0.f, -5.f};
    engine::Vec3 m_RandomPosExtentsMax{5.f, 5.f, 5.f};
    float m_Effect1TweenTime = 0.6f;
    float m_Acceleration = 100.f;
    float m_MoveSpeed = 20.f;
    engine::Ref<engine::Transform> m_Target;
    bool m_DisableGameObjectAfter = true;
    float m_CurrentSpeed = 0.f;
};

ENGINE_ENUM(CollectEffect::State, None, Dispurse, MoveTowardsTarget)
