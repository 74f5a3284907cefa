#pragma once
// A pre-cut object (a shattered target, a broken jar): inactive until Break() shows it and
// kicks its fragments apart, the left ones to -x, the right ones to +x, the top ones up and
// forward. Destroyed with its owner.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

class Fracture : public engine::Component {
public:
    // Fragments get (a, b, c) x m_KickScale as impulse force and the same as impulse torque.
    float m_KickScale = 10.f;

    void Fields(engine::FieldVisitor& f) override;
    void Break();

    std::vector<engine::Ref<engine::Rigidbody>> LeftPieces;
    std::vector<engine::Ref<engine::Rigidbody>> RightPieces;
    std::vector<engine::Ref<engine::Rigidbody>> UpPieces;
};
