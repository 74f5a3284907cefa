/*
 * Dresses one wheel segment and turns its selection into a payout. The wheel calls InitCone()
 * right after creating the cone and passes itself in; OnConeSelected() later uses that stored
 * reference to hand back the value and the spill point.
 */
#include "game/practice/SpinWheelCone.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "game/practice/SpinWheel.h"

ENGINE_COMPONENT(SpinWheelCone)

void SpinWheelCone::Fields(engine::FieldVisitor& f) {
    f("CoinValue", CoinValue);
    f("MatRenderer", MatRenderer);
    f("CoinValueText", CoinValueText);
    f("m_SelectNudge", m_SelectNudge, 0.f, 1e6f);
    f("m_SelectSeconds", m_SelectSeconds, 0.f, 1e6f);
    f("m_SpillBack", m_SpillBack, 0.f, 1e6f);
    f("m_SpillRight", m_SpillRight, 0.f, 1e6f);
}

void SpinWheelCone::InitCone(int coinValue, const engine::Vec4& matColor, SpinWheel& spinWheel) {
    CoinValue = coinValue;
    m_SpinWheel = &spinWheel;
    if (engine::TextMesh* label = CoinValueText.Get()) label->text = std::to_string(coinValue);
    if (engine::MeshRenderer* renderer = MatRenderer.Get()) {
        // Each cone has its own colour: a copy of the shared material.
        if (const engine::Material* shared = renderer->sharedMaterial()) {
            auto own = shared->Clone();
            // The colour is set before the move below, because own must not be used once it has
            // been handed over.
            own->SetColor(matColor);
            renderer->SetSharedMaterial(std::move(own));
        }
    }
}

void SpinWheelCone::OnConeSelected() {
    engine::Transform* t = transform();
    // The end point is an absolute x taken now: a cone at x = 4 with a nudge of 1 ends at 5,
    // whichever way it is turned.
    engine::Tweens::MoveX(t, t->position().x + m_SelectNudge, m_SelectSeconds).SetEase(engine::Ease::InOutSine);
    // The spill point depends on the cone's turn. For a cone at x = 0 with the default offsets, a
    // right axis along +x gives -6 + 5 = -1, and one along -x gives 6 + 5 = 11.
    if (SpinWheel* wheel = m_SpinWheel.Get())
        wheel->GiveRewards(CoinValue,
                           t->position() - t->right() * m_SpillBack + engine::Vec3(1.f, 0.f, 0.f) * m_SpillRight);
}
