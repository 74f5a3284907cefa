/*
 * Applies an inventory item's look to a model's renderers and keeps no state of its own. What the
 * item does not define is left as it was on the model.
 */
#include "game/economy/SkinLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/economy/InventoryItem.h"

void SkinLook::ApplyBall(engine::GameObject* model, const InventoryItem& skin) {
    if (!model || !skin.SkinMaterial) return;
    engine::MeshRenderer* body = nullptr;
    if (engine::Transform* named = model->transform()->Find("Body"))
        body = named->gameObject()->GetComponent<engine::MeshRenderer>();
    // Also reached when "Body" exists but carries no MeshRenderer.
    if (!body) body = model->GetComponentInChildren<engine::MeshRenderer>(true);
    if (body) body->SetSharedMaterial(skin.SkinMaterial.shared());
}

void SkinLook::ApplyTrail(engine::GameObject* root, const InventoryItem& trail) {
    if (!root) return;
    for (engine::TrailRenderer* t : root->GetComponentsInChildren<engine::TrailRenderer>(true)) {
        // Colours and material are applied independently, so a trail with only a gradient keeps
        // the material already there.
        if (!trail.TrailGradient.empty()) t->colorGradient = trail.TrailGradient;
        if (trail.SkinMaterial) t->material = trail.SkinMaterial;
    }
}
