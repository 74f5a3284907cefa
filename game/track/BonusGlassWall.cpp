/*
 * Shatters the pane on the first trigger contact from the hook's layer: the whole pane is switched
 * off and a broken copy takes its place for a while.
 */
#include "game/track/BonusGlassWall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/TrackServices.h"

ENGINE_COMPONENT(BonusGlassWall)

void BonusGlassWall::Fields(engine::FieldVisitor& f) {
    f("m_HookHitLayer", m_HookHitLayer);
    f("m_SingleWallMesh", m_SingleWallMesh);
    f("m_Collider", m_Collider);
    f("m_BrokenWallTemplate", m_BrokenWallTemplate);
    f("m_ShardsLifetime", m_ShardsLifetime, 0.f, 1e6f);
}

void BonusGlassWall::OnTriggerEnter(engine::Collider& other) {
    // The flag keeps a second contact from spawning more shards or repeating the sound.
    if (m_Broken || other.gameObject()->layer() != m_HookHitLayer) return;
    m_Broken = true;
    if (m_Collider) m_Collider->SetEnabled(false);
    if (m_SingleWallMesh) m_SingleWallMesh->SetEnabled(false);
    TrackServices::PlaySound(Vexlo::Tech::Bindings::Sounds::GlassBreak);
    // Without a template the pane still breaks, just with no shards.
    if (!m_BrokenWallTemplate) return;
    // Parented beside the pane, not under it, so the shards do not depend on the pane's object.
    engine::GameObject* shards = engine::Instantiate(*m_BrokenWallTemplate, transform()->parent());
    shards->transform()->SetPosition(transform()->position());
    engine::Destroy(shards, m_ShardsLifetime);
}
