/*
 * Finds the current level's settings through the SDK's level manager at start and copies them to
 * the ball and its hook.
 */
#include "game/ai/AIController.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/ai/AIBall.h"
#include "game/ai/AIBallHook.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/levels/HCLevelConfig.h"

ENGINE_COMPONENT(AIController)

void AIController::Fields(engine::FieldVisitor& f) {
    f("m_AIBall", m_AIBall);
    f("AIHook", AIHook);
}

void AIController::Start() {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    GameLevelManager* levels = sdk ? sdk->GetManager<GameLevelManager>() : nullptr;
    // Without an SDK, a level manager or a current level nothing is copied, and ball and hook keep
    // the values they already had.
    if (const HCLevelConfig* level = levels ? levels->CurrentLevelConfig() : nullptr) ApplyLevel(*level);
}

void AIController::ApplyLevel(const HCLevelConfig& level) {
    // The ball's aiming state reads this range on entry, so a pause already running keeps its old
    // length.
    if (m_AIBall) m_AIBall->SetWaitAfterShootMinMax(level.AIShootWaitMinMax);
    if (AIHook) {
        AIHook->AssignNormalSpeeds(level.AISpeed, level.AIDashDistance);
        AIHook->AssignFastSpeeds(level.AIFastSpeed, level.AIFastDashDistance);
    }
}
