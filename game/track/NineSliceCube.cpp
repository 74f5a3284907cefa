/*
 * Resizes the box by moving its corner bones, with m_Scale as half the box's size on each axis.
 * Awake makes sure there are bones before Setup uses them; Setup then derives bone positions, body
 * scale and collider size from the same m_Scale.
 */
#include "game/track/NineSliceCube.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"

ENGINE_COMPONENT(NineSliceCube)

void NineSliceCube::Fields(engine::FieldVisitor& f) {
    f("m_Scale", m_Scale);
    f("m_ColliderScaleOffset", m_ColliderScaleOffset);
    f("m_ColliderScaleMultiplier", m_ColliderScaleMultiplier);
    f("m_BonesTransform", m_BonesTransform);
}

// Built when the piece is created, so content gives only the size.
void NineSliceCube::Awake() {
    if (m_BonesTransform.empty()) CacheBones();
    Setup();
}

void NineSliceCube::CacheBones() {
    m_BonesTransform.clear();
    engine::Transform* armature = transform()->Find("Armature");
    if (!armature) return;
    // Child order matters: Setup gives child i corner i, the four upper corners first and then the
    // lower four.
    for (const auto& child : armature->gameObject()->children())
        m_BonesTransform.emplace_back(child->transform());
}

void NineSliceCube::Setup() {
    if (m_BonesTransform.size() != BONE_COUNT) {
        engine::Log::Error("Cache the bones first!");
        // Extra bones are only logged, since the first eight still serve. With fewer, the loop
        // below would read past the end of the list.
        if (m_BonesTransform.size() < BONE_COUNT) return;
    }
    const engine::Vec3 s = m_Scale;
    // With m_Scale (2, 1, 3), bone 0 goes to (-2, 1, -3) and bone 6 to (2, -1, 3), a box of 4 by 2
    // by 6.
    const engine::Vec3 corners[BONE_COUNT] = {{-s.x, s.y, -s.z}, {s.x, s.y, -s.z},   {s.x, s.y, s.z},
                                              {-s.x, s.y, s.z},  {-s.x, -s.y, -s.z}, {s.x, -s.y, -s.z},
                                              {s.x, -s.y, s.z},  {-s.x, -s.y, s.z}};
    for (int i = 0; i < BONE_COUNT; ++i)
        if (engine::Transform* bone = m_BonesTransform[i].Get()) bone->SetLocalPosition(corners[i]);
    if (engine::Transform* body = transform()->Find("Body")) body->SetLocalScale(s * 2.f);
    // With the default multiplier 2 and offset 0.4, an m_Scale of (2, 1, 3) gives (4.4, 2.4, 6.4),
    // 0.2 beyond the box on each side.
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider>())
        box->SetSize(m_Scale * m_ColliderScaleMultiplier + m_ColliderScaleOffset);
}
