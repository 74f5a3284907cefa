/*
 * Runs the on-screen side of a practice level from events. A level load decides m_IsPracticeLevel,
 * which the play and game-end handlers test before they switch the overlay canvas. Each goal event
 * advances m_GoalsCompleted, whose old value picks the marker to tick. OnAwake has to find the
 * event manager before OnEnable can subscribe, and the subscriptions are held until OnDisable
 * clears them. The flash is a pair of tweens that write to the vignette's shared material through
 * SetVignette.
 */
#include "game/practice/BonusLevelManager.h"

#include <string>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/framework/BaseGameManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/TimeManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/levels/HCLevelConfig.h"
#include "game/merge/MergeManager.h"
#include "game/practice/PracticeGoalUI.h"
#include "game/presentation/HapticManager.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(BonusLevelManager)

void BonusLevelManager::Fields(engine::FieldVisitor& f) {
    f("m_InLevelCanvas", m_InLevelCanvas);
    f("m_MessageText", m_MessageText);
    f("m_MergeManager", m_MergeManager);
    f("m_Vinette", m_Vinette);
    f("m_InLevelPracticeGoalUIs", m_InLevelPracticeGoalUIs);
    f("m_FlashSeconds", m_FlashSeconds, 0.f, 1e6f);
}

void BonusLevelManager::OnAwake() {
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing()) {
        m_EventManager = sdk->GetManager<Vexlo::Tech::EventManager>();
        m_GameLevelManager = sdk->GetManager<GameLevelManager>();
        m_HapticManager = sdk->GetManager<Vexlo::Tech::HapticManager>();
        m_TimeManager = sdk->GetManager<Vexlo::Tech::TimeManager>();
    }
    // A merge manager that is already set is kept; the game root is asked only when there is none.
    if (!m_MergeManager)
        if (auto* root = Vexlo::Tech::BaseGameManager::Instance()) m_MergeManager = root->GetManager<MergeManager>();
    // Managers are awoken after the components were enabled: subscribe now that the bus is known.
    if (isActiveAndEnabled()) OnEnable();
}

void BonusLevelManager::OnEnable() {
    Vexlo::Tech::EventManager* bus = m_EventManager.Get();
    // OnAwake calls this too, so the second check keeps a repeated run from subscribing twice,
    // which would count each goal twice.
    if (!bus || !m_Subscriptions.empty()) return;
    auto& keep = m_Subscriptions;
    keep.push_back(bus->Listen(Bindings::Events::OnGoalComplete, {this, &BonusLevelManager::OnGoalComplete}));
    keep.push_back(bus->Listen(Bindings::Events::OnLevelLoaded, {this, &BonusLevelManager::OnLevelLoaded}));
    keep.push_back(bus->Listen(Bindings::Events::OnGameEnd, {this, &BonusLevelManager::OnGameEnd}));
    if (MergeManager* merge = m_MergeManager.Get())
        keep.push_back(merge->OnPlayClicked.Subscribe({this, &BonusLevelManager::OnPlayClicked}));
}

void BonusLevelManager::OnDisable() {
    m_Subscriptions.clear();
    // The vignette's material is shared: never leave it flashed.
    if (engine::MeshRenderer* vignette = m_Vinette.Get()) {
        // Killed before the reset, or a running flash would write its own strength over the 0 on
        // its next step.
        engine::Tweens::KillTarget(vignette);
        SetVignette(0.f);
    }
}

void BonusLevelManager::OnLevelLoaded(const std::any&) {
    const GameLevelManager* levels = m_GameLevelManager.Get();
    const HCLevelConfig* config = levels ? levels->CurrentLevelConfig() : nullptr;
    // Recomputed on each load; no manager or no config counts as not a practice level, so the
    // previous level's answer does not linger.
    m_IsPracticeLevel = config && config->IsPracticeLevel;
    if (m_IsPracticeLevel) SetupPracticeLevel(*config);
}

void BonusLevelManager::SetupPracticeLevel(const HCLevelConfig& levelConfig) {
    SetupTargetGoals(levelConfig.NumberOfInteractionInLevel);
    ShowMessageText(levelConfig.PracticeLevelText);
}

void BonusLevelManager::SetupTargetGoals(int number) {
    m_NumberOfGoalsToComplete = number;
    // Too few markers is only logged: with 5 goals and 3 markers, at most three are shown while
    // the target stays 5.
    if (number > static_cast<int>(m_InLevelPracticeGoalUIs.size()))
        engine::Log::Error("BonusLevelManager: ", number, " goals but only ", m_InLevelPracticeGoalUIs.size(),
                           " markers");
    for (int i = 0; i < number && i < static_cast<int>(m_InLevelPracticeGoalUIs.size()); ++i)
        if (PracticeGoalUI* marker = m_InLevelPracticeGoalUIs[static_cast<size_t>(i)].Get())
            marker->gameObject()->SetActive(true);
}

void BonusLevelManager::ShowMessageText(const std::string& text) {
    if (engine::Text* label = m_MessageText.Get()) {
        label->SetText(text);
        label->gameObject()->SetActive(true);
    }
}

void BonusLevelManager::OnPlayClicked(engine::Object*) {
    if (!m_IsPracticeLevel) return;
    if (engine::Canvas* canvas = m_InLevelCanvas.Get()) canvas->SetEnabled(true);
}

void BonusLevelManager::OnGameEnd(const std::any&) {
    if (!m_IsPracticeLevel) return;
    if (engine::Canvas* canvas = m_InLevelCanvas.Get()) canvas->SetEnabled(false);
}

void BonusLevelManager::OnGoalComplete(const std::any& data) {
    // The old count is the marker index: the first goal gets index 0 and leaves the count at 1.
    // Counting comes before the marker check, so goals past the last marker still count.
    const int index = m_GoalsCompleted++;
    engine::EventLog& log = engine::Runtime::Get().events();
    if (log.enabled()) {
        // The pointer form of any_cast gives null instead of throwing when the data is not a
        // string; the target is then logged as empty.
        const auto* target = std::any_cast<std::string>(&data);
        log.Write("goal")
            .Str("target", target ? *target : std::string())
            .Int("index", index)
            .Int("count", m_GoalsCompleted)
            .Int("total", m_NumberOfGoalsToComplete);
    }
    // With 3 markers the fourth goal has index 3, and 3 < 4 returns here: no flash, slow motion or
    // haptic.
    if (static_cast<int>(m_InLevelPracticeGoalUIs.size()) < index + 1) return;
    if (PracticeGoalUI* marker = m_InLevelPracticeGoalUIs[static_cast<size_t>(index)].Get()) marker->MarkComplete();
    FlashVignette();
    if (Vexlo::Tech::TimeManager* time = m_TimeManager.Get()) time->SlowTimeFor(Bindings::TimeConfig::GoalVisit);
    if (Vexlo::Tech::HapticManager* haptics = m_HapticManager.Get())
        haptics->PlayHaptic(Vexlo::Tech::HapticTypes::LightImpact);
}

float BonusLevelManager::Vignette() const {
    const engine::MeshRenderer* vignette = m_Vinette.Get();
    const engine::Material* material = vignette ? vignette->sharedMaterial() : nullptr;
    return material ? material->GetFloat(VIGNETTE_PROPERTY) : 0.f;
}

void BonusLevelManager::SetVignette(float power) {
    engine::MeshRenderer* vignette = m_Vinette.Get();
    engine::Material* material = vignette ? vignette->sharedMaterial() : nullptr;
    if (!material) return;
    material->SetFloat(VIGNETTE_PROPERTY, power);
    // The glow shaders know no "_Power": the strength scales the material's own tint.
    const engine::Vec4 tint = material->GetColor("_TintColor", material->color());
    // Keeps the unscaled colour under its own name the first time. Without this copy the next call
    // would start from a colour already scaled, and after a power of 0 the tint would be lost.
    if (!material->HasProperty("_TintColor")) material->SetColor("_TintColor", tint);
    // Colour and alpha fade together: a tint of (0.8, 0.4, 0.2, 1) at power 0.5 becomes (0.4, 0.2,
    // 0.1, 0.5).
    material->SetColor(engine::Vec4(engine::Vec3(tint) * power, tint.w * power));
}

void BonusLevelManager::FlashVignette() {
    engine::MeshRenderer* vignette = m_Vinette.Get();
    if (!vignette) return;
    // A goal during a running flash restarts it from 0. Both tweens below carry the vignette as
    // their target, so this one call reaches whichever is running.
    engine::Tweens::KillTarget(vignette);
    SetVignette(0.f);
    // The tween callbacks can run after this component is gone, so they hold a Ref and check it on
    // each call instead of capturing this.
    engine::Ref<BonusLevelManager> self(this);
    auto get = [self] { return self.Get() ? self.Get()->Vignette() : 0.f; };
    auto set = [self](float v) {
        if (BonusLevelManager* me = self.Get()) me->SetVignette(v);
    };
    // The fade starts only when the rise has finished; at the default 0.1 s each way a whole flash
    // lasts 0.2 s.
    engine::Tweens::To(get, set, 1.f, m_FlashSeconds).SetTarget(vignette).OnComplete([get, set, self] {
        BonusLevelManager* me = self.Get();
        if (engine::MeshRenderer* v = me ? me->m_Vinette.Get() : nullptr)
            engine::Tweens::To(get, set, 0.f, me->m_FlashSeconds).SetTarget(v);
    });
}
