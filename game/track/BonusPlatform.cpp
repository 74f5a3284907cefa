/*
 * Runs one multiplier target of the bonus row, from its label to its reaction when a hook lands on
 * it. Start may set it bobbing on an endless tween, and that tween's state later picks the branch
 * in OnPlayerHit: an active one means a target hit, an inactive one only resets the ball's
 * velocity. The serialized m_IsMoving flag is read at Start only, so changing it afterwards does
 * not alter how a hit is handled.
 */
#include "game/track/BonusPlatform.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "game/framework/PhysicsLayer.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/HapticManager.h"
#include "game/track/IBall.h"
#include "game/track/IBonusBall.h"
#include "game/track/TrackServices.h"

ENGINE_COMPONENT(BonusPlatform)

void BonusPlatform::Fields(engine::FieldVisitor& f) {
    f("Renderer", Renderer);
    f("Text", Text);
    f("Multiplier", Multiplier);
    f("m_IsMoving", m_IsMoving);
    f("m_YPosMinMax", m_YPosMinMax);
}

void BonusPlatform::Start() {
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing())
        m_HapticManager = sdk->GetManager<Vexlo::Tech::HapticManager>();
    UpdateText();
    // A still platform leaves here with m_Tween at its default, so no motion is ever built for it.
    if (!m_IsMoving) return;
    engine::Random& random = engine::Runtime::Get().random();
    const float duration = random.Range(0.5f, 2.f);
    const float offset = random.Range(m_YPosMinMax.x, m_YPosMinMax.y);
    // The drawn offset is added to the height the platform has now, so a start at 3 with an offset
    // of 1.5 swings between 3 and 4.5. The position must therefore be final before Start runs.
    m_Tween = engine::Tweens::LocalMoveY(transform(), transform()->localPosition().y + offset, duration)
                  .SetEase(engine::Ease::Linear)
                  .SetLoops(-1, engine::LoopType::Yoyo)
                  .SetId(MOVE_TWEEN_ID);
}

void BonusPlatform::OnDisable() {
    // The platforms' motions share one id: they stop together.
    engine::Tweens::Kill(MOVE_TWEEN_ID);
}

void BonusPlatform::OnPlayerHit() {
    m_WasHit = true;
    if (m_HapticManager) m_HapticManager->PlayHaptic(Vexlo::Tech::HapticTypes::MediumImpact);
    // The cast gives null when there is no ball or it lacks the bonus interface; the hit is still
    // marked and logged, and only the calls on the ball are skipped.
    auto* ball = dynamic_cast<IBonusBall*>(TrackServices::PlayerBall());
    // Written ahead of the pause and the layer change, so the event holds the state at the moment
    // of the hit.
    engine::Runtime::Get()
        .events()
        .Write("bonus")
        .Str("bonus", "hit")
        .Int("multiplier", Multiplier)
        .Bool("moving", m_Tween.IsActive())
        .Vec("pos", transform()->position());
    if (!m_Tween.IsActive()) {
        if (ball) ball->ResetBallVelocityInBonus();
        return;
    }
    gameObject()->SetLayer(Vexlo::Tech::PhysicsLayer::BONUS_PLATFORM_WITH_COLLISION);
    m_Tween.Pause();
    if (ball) ball->OnHitTargetBonus();
}

void BonusPlatform::AssignRandomValue(int multiplier) {
    Multiplier = multiplier;
    UpdateText();
}

void BonusPlatform::UpdateText() {
    if (Text) Text->text = "x" + std::to_string(Multiplier);
}

void BonusPlatform::ChangeColor(const engine::AssetRef<engine::Material>& material) {
    if (Renderer && material) Renderer->SetSharedMaterial(material.shared());
}
