#pragma once
// A box of any size whose corners keep their shape: eight corner bones under a child "Armature"
// are placed at the box's corners, an optional child "Body" fills the box between them, and the
// box collider, when there is one, is sized to match. Pieces build ledges and blocks with it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class NineSliceCube : public engine::Component {
public:
    static constexpr int BONE_COUNT = 8;

    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;

    // Stores the children of "Armature" in order as the corner bones.
    void CacheBones();
    // Places the bones at the corners of m_Scale and sizes the collider.
    void Setup();

    engine::Vec3 m_Scale{1.f};
    engine::Vec3 m_ColliderScaleOffset{0.4f};
    float m_ColliderScaleMultiplier = 2.f;
    std::vector<engine::Ref<engine::Transform>> m_BonesTransform;
};
