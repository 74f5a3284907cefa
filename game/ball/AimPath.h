#pragma once
// Shows where the hook will go while the player aims: a row of dots along the hook's flight from
// the ball, in the aim's direction, as far as the rope reaches or up to the first surface the
// hook would meet, and a ring there, coloured by whether the hook would hold. It predicts with
// the hook's own flight (speed, vertical pull, overlap radius) and the rope's tearing length.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/Assets.h"

namespace engine {
class Collider;
class GameObject;
class Material;
}  // namespace engine

class Ball;

class AimPath : public engine::Component {
public:
    // A flight longer than this many samples is cut short (a shot down a bottomless hole).
    static constexpr int MAX_SAMPLES = 400;

    void Fields(engine::FieldVisitor& f) override;
    // After the aim turned this frame.
    void LateUpdate() override;
    void OnDisable() override;

    // Where the path ends and whether a hook arriving there holds.
    struct Prediction {
        engine::Vec3 end{0.f};
        bool hits = false;   // meets a surface before the rope tears
        bool holds = false;  // and that surface takes the hook
    };
    // The hook's flight from `from` along `direction` (unit length).
    Prediction Predict(const engine::Vec3& from, const engine::Vec3& direction) const;

    engine::Ref<Ball> m_Ball;
    std::vector<engine::Ref<engine::GameObject>> m_Dots;
    engine::Ref<engine::GameObject> m_End;
    engine::AssetRef<engine::Material> m_HoldMaterial;
    engine::AssetRef<engine::Material> m_MissMaterial;
    // Game seconds between two samples of the flight.
    float m_SampleSeconds = 0.02f;

private:
    void Hide();
    mutable std::vector<engine::Collider*> m_hits;
    mutable std::vector<engine::Vec3> m_path;
    std::vector<float> m_along;
};
