/*
 * Starts the bonus aiming phase when the player enters the trigger: the ball is frozen to aim, the
 * camera may switch, and the launch object turns itself off.
 */
#include "game/track/BonusLaunch.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/framework/BaseGameManager.h"
#include "game/presentation/CameraSwitcher.h"
#include "game/track/IBall.h"
#include "game/track/IBonusBall.h"
#include "game/track/TrackServices.h"

ENGINE_COMPONENT(BonusLaunch)

void BonusLaunch::Fields(engine::FieldVisitor& f) {
    f("m_SplineCollider", m_SplineCollider);
}

void BonusLaunch::OnTriggerEnter(engine::Collider& other) {
    // The flag is never lowered here, so one launch object starts aiming once.
    if (m_IsAiming || !other.gameObject()->CompareTag("Player")) return;
    m_IsAiming = true;
    StartAiming();
}

void BonusLaunch::StartAiming() {
    if (m_SplineCollider) m_SplineCollider->SetEnabled(false);
    engine::Runtime::Get().events().Write("bonus").Str("bonus", "launch").Vec("pos", transform()->position());
    // With no player ball, or one that is not an IBonusBall, the cast gives null and the remaining
    // steps still run.
    if (auto* ball = dynamic_cast<IBonusBall*>(TrackServices::PlayerBall())) ball->FreezeAndAim();
    auto* root = Vexlo::Tech::BaseGameManager::Instance();
    // The aim camera is used only when the game manager exists and asks for the target bonus.
    if (root && root->UseTargetBonus())
        if (auto* cameras = Vexlo::Tech::CameraSwitcher::Instance())
            cameras->SwitchCameraPermanent(Vexlo::Tech::Bindings::Cameras::BonusAim);
    gameObject()->SetActive(false);
}
