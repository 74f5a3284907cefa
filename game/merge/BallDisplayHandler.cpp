/*
 * Creates the ball's model from the merge manager's current template and replaces it when the
 * manager reports an upgrade. Awake and Start both try to spawn, and OnEnable and Start both try
 * to subscribe, because the manager may not be there at the first attempt. An upgrade starts the
 * LevelUp coroutine, which destroys the old model and calls SpawnCurrentBall; that refreshes the
 * model and trail references that the public accessors return.
 */
#include "game/merge/BallDisplayHandler.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/economy/InventoryController.h"
#include "game/economy/SkinLook.h"
#include "game/framework/BaseGameManager.h"
#include "game/framework/Bindings.h"
#include "game/framework/VexloSDK.h"
#include "game/merge/MergeManager.h"
#include "game/merge/MergeStats.h"
#include "game/presentation/CameraSwitcher.h"
#include "game/presentation/HapticManager.h"
#include "game/presentation/ParticleManager.h"
#include "game/sdk/StatsPublisher.h"

ENGINE_COMPONENT(BallDisplayHandler)

using Vexlo::Tech::Bindings;

void BallDisplayHandler::Fields(engine::FieldVisitor& f) {
    f("m_DisplayParent", m_DisplayParent);
    f("m_CameraInSeconds", m_CameraInSeconds, 0.f, 1e6f);
    f("m_AfterSwapSeconds", m_AfterSwapSeconds, 0.f, 1e6f);
    f("m_CameraOutSeconds", m_CameraOutSeconds, 0.f, 1e6f);
    f("m_ShakeSeconds", m_ShakeSeconds, 0.f, 1e6f);
}

engine::Transform* BallDisplayHandler::BallModelTransform() const {
    return m_BallModelTransform.Get();
}
engine::TrailRenderer* BallDisplayHandler::MergeBallTrail() const {
    return m_MergeBallTrail.Get();
}

MergeManager* BallDisplayHandler::Manager() {
    // The lookup is repeated on each call until it succeeds, so callers must handle null.
    if (!m_MergeManager)
        if (auto* registry = Vexlo::Tech::BaseGameManager::Instance())
            m_MergeManager = registry->GetManager<MergeManager>();
    return m_MergeManager.Get();
}

void BallDisplayHandler::Awake() {
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing()) {
        m_ParticleManager = sdk->GetManager<Vexlo::Tech::ParticleManager>();
        m_HapticManager = sdk->GetManager<Vexlo::Tech::HapticManager>();
    }
    if (Manager()) SpawnCurrentBall();
}

void BallDisplayHandler::Start() {
    // The ball may wake before the scene registry has started its managers: catch up here.
    if (!m_BallModelTransform && Manager()) SpawnCurrentBall();
    // Second try, for when OnEnable found no manager; it does nothing if the subscription is
    // already active.
    Subscribe();
}

void BallDisplayHandler::OnEnable() {
    Subscribe();
}
void BallDisplayHandler::OnDisable() {
    m_Upgraded.Reset();
}

void BallDisplayHandler::Subscribe() {
    MergeManager* manager = Manager();
    // Without the Active check, OnEnable followed by Start would subscribe twice and one upgrade
    // would start two shows.
    if (!manager || m_Upgraded.Active()) return;
    m_Upgraded = manager->OnObjectUpgraded.Subscribe({this, &BallDisplayHandler::OnObjectUpgraded});
}

void BallDisplayHandler::SetupBallFromMergeManager() {
    SpawnCurrentBall();
}

// Only creates a model and does not remove an existing one, so LevelUp destroys the old one first.
// With the treatment flag off, or with no template, it returns early and leaves the references as
// they were.
void BallDisplayHandler::SpawnCurrentBall() {
    MergeManager* source = Manager();
    if (!source || !IS_ABTEST_TREATMENT_T1) return;
    const engine::Template* tpl = source->GetCurrentProgressObject();
    if (!tpl) {
        engine::Log::Error("BallDisplayHandler: the merge model has no template for ball level ",
                           source->GetCurrentHighestLevelNumber());
        return;
    }
    engine::Transform* parent = m_DisplayParent.Get() ? m_DisplayParent.Get() : transform();
    engine::GameObject* model = engine::Instantiate(*tpl, parent);
    m_BallModelTransform = model->transform();
    // Cleared first so that a model without MergeStats does not keep the previous model's trail.
    m_MergeBallTrail = nullptr;
    if (const auto* stats = model->GetComponent<MergeStats>()) {
        m_MergeBallTrail = stats->Trail.Get();
        // A new model starts with its trail on, even if HideTrail switched off the previous one.
        if (engine::TrailRenderer* trail = m_MergeBallTrail.Get()) trail->gameObject()->SetActive(true);
    }
    ApplySkins(model);
    engine::Runtime::Get()
        .events()
        .Write("merge")
        .Str("op", "ball_model")
        .Int("level", source->GetCurrentHighestLevelNumber())
        .Str("model", model->name)
        .Bool("trail", m_MergeBallTrail.Get() != nullptr);
}

void BallDisplayHandler::ApplySkins(engine::GameObject* model) {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    InventoryController* inventory = sdk ? sdk->GetManager<InventoryController>() : nullptr;
    if (!inventory) return;
    const InventoryItem* ball = inventory->CurrentItemIn(InventorySet::Balls);
    const InventoryItem* trail = inventory->CurrentItemIn(InventorySet::Trails);
    // Ball and trail are dressed independently; a slot with nothing worn is skipped here and
    // logged with an empty id.
    if (ball) SkinLook::ApplyBall(model, *ball);
    if (trail) SkinLook::ApplyTrail(model, *trail);
    engine::Runtime::Get()
        .events()
        .Write("inventory")
        .Str("op", "worn")
        .Str("ball", ball ? ball->ItemId : "")
        .Str("trail", trail ? trail->ItemId : "");
}

void BallDisplayHandler::HideTrail() {
    if (engine::TrailRenderer* trail = m_MergeBallTrail.Get()) trail->gameObject()->SetActive(false);
}

void BallDisplayHandler::ShowTrail() {
    if (engine::TrailRenderer* trail = m_MergeBallTrail.Get()) trail->gameObject()->SetActive(true);
}

// The template argument is ignored, because SpawnCurrentBall asks the manager for the current one.
// The progress event does not wait for the show to end, and reports 0 without a manager.
void BallDisplayHandler::OnObjectUpgraded(engine::Template* /*newTemplate*/) {
    StartCoroutine(LevelUp());
    MergeManager* source = Manager();
    Vexlo::Tech::StatsPublisher::PublishMergeItemProgress(source ? source->GetCurrentHighestLevelNumber() : 0);
}

// With the default times the waits add up to 2 seconds: 1 for the camera to arrive, 0.5 close up
// and 0.5 for the way back. Managers and cameras are fetched again after the waits, since they may
// have gone in the meantime.
engine::Routine BallDisplayHandler::LevelUp() {
    if (MergeManager* source = Manager()) source->Hide(true);
    if (auto* cameras = Vexlo::Tech::CameraSwitcher::Instance())
        cameras->SwitchCameraPermanent(Bindings::Cameras::LevelUpCam);
    co_await engine::WaitForSeconds{m_CameraInSeconds};

    if (engine::Transform* old = m_BallModelTransform.Get())
        engine::Runtime::Get().Destroy(old->gameObject());
    // SpawnCurrentBall can return without a model. Clearing both references first keeps them from
    // pointing at the destroyed one, and the burst and shake are then skipped.
    m_BallModelTransform = nullptr;
    m_MergeBallTrail = nullptr;
    SpawnCurrentBall();
    if (engine::Transform* model = m_BallModelTransform.Get()) {
        if (auto* particles = m_ParticleManager.Get())
            particles->PlayParticle(Bindings::Particles::BallLevelUp, model->position());
        engine::Tweens::ShakeScale(model, m_ShakeSeconds, 1.f, 1, 90.f, true);
    }
    if (auto* haptics = m_HapticManager.Get()) haptics->PlayHaptic(Vexlo::Tech::HapticTypes::MediumImpact);
    co_await engine::WaitForSeconds{m_AfterSwapSeconds};

    if (auto* cameras = Vexlo::Tech::CameraSwitcher::Instance())
        cameras->SwitchCameraPermanent(Bindings::Cameras::StartingCam);
    co_await engine::WaitForSeconds{m_CameraOutSeconds};

    if (MergeManager* source = Manager()) source->Show();
}
