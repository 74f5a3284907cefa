#pragma once
// A spinning coin lying on the track (an object on the GrabResource layer). The player's ball picks
// it while it is available; picking only hides it: the coin is counted by the grab resource on the
// same object.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
}  // namespace engine

class Coin : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    // Hides the coin for good, plays its effect and removes it after m_CoinDestroyDelay seconds.
    void OnPicked();

    float m_CoinDestroyDelay = 2.f;  // seconds a picked coin's effect plays before it goes
    float m_RotSpeedMin = 100.f;  // slowest spin of a coin (degrees per second)
    float m_RotSpeedMax = 150.f;  // fastest spin of a coin (degrees per second)
    engine::Ref<engine::ParticleSystem> m_VFX;
    engine::Ref<engine::GameObject> m_Model;
    engine::Ref<engine::Collider> m_Collider;
    // The ball picks the coin only while this is set.
    bool IsAvailable = true;
    // Spin in degrees per second about the coin's own up axis, drawn at start.
    float m_RotSpeed = 0.f;
};
