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

    // Hides the coin for good, plays its effect and removes it after COIN_DESTROY_DELAY seconds.
    void OnPicked();

    static constexpr float COIN_DESTROY_DELAY = 2.f;
    static constexpr float ROT_SPEED_MIN = 100.f;
    static constexpr float ROT_SPEED_MAX = 150.f;

    engine::Ref<engine::ParticleSystem> m_VFX;
    engine::Ref<engine::GameObject> m_Model;
    engine::Ref<engine::Collider> m_Collider;
    // The ball picks the coin only while this is set.
    bool IsAvailable = true;
    // Spin in degrees per second about the coin's own up axis, drawn at start.
    float m_RotSpeed = 0.f;
};
