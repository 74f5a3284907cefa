#pragma once
// Dresses the player's ball in the model of its ball level: the model is created under the
// display parent at start, and on every new ball level a short show swaps it (board hidden, a
// camera on the ball, a burst and a haptic, then the board again). Also hands the ball its
// model and the model's trail.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"

namespace engine {
class Template;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace Vexlo::Tech {
class HapticManager;
class ParticleManager;
}  // namespace Vexlo::Tech

class MergeManager;

class BallDisplayHandler : public engine::Component {
public:
    float m_CameraInSeconds = 1.f;    // seconds the level-up camera flies in before the new ball shows
    float m_AfterSwapSeconds = 0.5f;  // seconds the new ball is shown up close
    float m_CameraOutSeconds = 0.5f;  // seconds the camera takes back to the board
    float m_ShakeSeconds = 0.2f;      // seconds of the new ball's scale shake

    // With it the model follows the merge level.
    bool IS_ABTEST_TREATMENT_T1 = true;

    engine::Transform* BallModelTransform() const;
    engine::TrailRenderer* MergeBallTrail() const;

    void HideTrail();
    void ShowTrail();
    // Creates the model of the current ball level (as at creation).
    void SetupBallFromMergeManager();
    // The new ball level was reached: the show, and its analytics progression event.
    void OnObjectUpgraded(engine::Template* newTemplate);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void SpawnCurrentBall();
    // The worn ball skin and trail on the model.
    void ApplySkins(engine::GameObject* model);
    void Subscribe();
    // The scene's merge manager, fetched from the scene registry once it is there.
    MergeManager* Manager();
    engine::Routine LevelUp();

    engine::Ref<engine::Transform> m_DisplayParent;
    engine::Ref<engine::Transform> m_BallModelTransform;
    engine::Ref<engine::TrailRenderer> m_MergeBallTrail;
    engine::Ref<MergeManager> m_MergeManager;
    engine::Ref<Vexlo::Tech::ParticleManager> m_ParticleManager;
    engine::Ref<Vexlo::Tech::HapticManager> m_HapticManager;
    engine::Subscription m_Upgraded;
};
