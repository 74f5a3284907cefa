#pragma once
// One heart of the life panel: the active image while the life is held, the inactive one (an
// empty heart) not. A life that arrives makes the heart jump, so the player sees what was won.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class LifeUIItem : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;

    // The ball skin's sprite; the hearts keep their own look.
    void Init(const std::string& sprite);
    void MarkActive();
    void MarkInactive();
    // World position of the active image.
    engine::Vec3 UIPosition() const;
    engine::Transform* ActiveTransform() const;
    bool IsActive() const;

private:
    engine::Ref<engine::GameObject> m_Active;
    engine::Ref<engine::GameObject> m_InActive;
    float m_GainPunch = 0.35f;  // added to the scale at the top of the jump
    float m_GainPunchSeconds = 0.4f;
};
