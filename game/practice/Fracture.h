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
    // Fragments get (a, b, c) x KICK_SCALE as impulse force and the same as impulse torque.
    static constexpr float KICK_SCALE = 10.f;

    void Fields(engine::FieldVisitor& f) override;
    void Break();

    std::vector<engine::Ref<engine::Rigidbody>> LeftPieces;
    std::vector<engine::Ref<engine::Rigidbody>> RightPieces;
    std::vector<engine::Ref<engine::Rigidbody>> UpPieces;
};
