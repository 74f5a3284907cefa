#pragma once
// A glass pane in front of the bonus platforms: the hook flies through it and it shatters; a
// thing on any other layer leaves it whole.
#include "engine/core/Component.h"
#include "engine/data/Assets.h"

namespace engine {
class MeshRenderer;
class Template;
}  // namespace engine

class BonusGlassWall : public engine::Component {
public:
    float m_ShardsLifetime = 5.f;  // seconds the glass shards stay
    void Fields(engine::FieldVisitor& f) override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool IsBroken() const { return m_Broken; }

    int m_HookHitLayer = 0;
    engine::Ref<engine::MeshRenderer> m_SingleWallMesh;
    engine::Ref<engine::Collider> m_Collider;
    engine::AssetRef<engine::Template> m_BrokenWallTemplate;

private:
    bool m_Broken = false;
};
