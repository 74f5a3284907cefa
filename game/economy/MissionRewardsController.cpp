/*
 * Keeps the number of missions collected in the current set as a saved preference and mirrors it
 * as a row of boxes, lit from index 0 upwards. Setup has to run first, since it reads the count
 * and builds the boxes that the other methods address by index. OnMissionComplete then sends a
 * star to the next box, advances and saves the count, and starts Bumper when the row is full. The
 * count moves at once while a box lights only when its star lands, so ShowLitBoxes is what brings
 * the row back in line with the count.
 */
#include "game/economy/MissionRewardsController.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/storage/Storage.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CoinCollectEffect.h"
#include "game/economy/RewardBoxStar.h"
#include "game/framework/StorageKeys.h"

ENGINE_COMPONENT(MissionRewardsController)

namespace {
// Null when there is no storage subsystem; the count then starts at 0 and lives in memory only.
engine::PrefsStore* StarPrefs() {
    engine::Storage* storage = engine::Runtime::Get().GetSubsystem<engine::Storage>();
    return storage ? &storage->prefs() : nullptr;
}
void ShowRewardObject(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}
}  // namespace

void MissionRewardsController::Fields(engine::FieldVisitor& f) {
    f("m_MISSIONSTOCOMPLETEFORREWARD", m_MISSIONSTOCOMPLETEFORREWARD);
    f("m_SpawnParent", m_SpawnParent);
    f("m_PlaceholderGridPositions", m_PlaceholderGridPositions);
    f("m_BoxTemplate", m_BoxTemplate);
    f("m_CloseButton", m_CloseButton);
    f("m_ChestRewardAnimator", m_ChestRewardAnimator);
    f("m_BumperRewardTitle", m_BumperRewardTitle);
    f("m_CoinEffectObject", m_CoinEffectObject);
    f("m_CoinCollectEffect", m_CoinCollectEffect);
    f("m_BumperReward", m_BumperReward, 0, 1000000);
}

void MissionRewardsController::Setup() {
    const int stored = StarPrefs() ? StarPrefs()->GetInt(Vexlo::Tech::StorageKeys::MISSIONS_COMPLETED, 0) : 0;
    // A stored count outside the row (a hand-edited file) starts the set again.
    m_MissionsCompletedInSet = stored >= 0 && stored < m_MISSIONSTOCOMPLETEFORREWARD ? stored : 0;
    // The row is built once: a second call re-reads the count but keeps the existing boxes.
    // Without a template boxCount() stays 0, and missions are still counted, only with no star to
    // see.
    if (!m_RewardBoxStars.empty() || !m_BoxTemplate) return;
    for (int i = 0; i < m_MISSIONSTOCOMPLETEFORREWARD; ++i) {
        engine::GameObject* go = engine::Instantiate(*m_BoxTemplate, m_SpawnParent.Get());
        go->name = "Box" + std::to_string(i);
        // A box with no placeholder of its own stays where the template puts it.
        if (i < static_cast<int>(m_PlaceholderGridPositions.size()))
            if (engine::RectTransform* place = m_PlaceholderGridPositions[i].Get())
                if (auto* rect = go->GetComponent<engine::RectTransform>())
                    rect->SetAnchoredPosition(place->anchoredPosition());
        // Added even if the component is not found, so that an index here keeps matching the box
        // number; boxAt then gives null for it.
        m_RewardBoxStars.emplace_back(go->GetComponent<RewardBoxStar>());
    }
    ShowLitBoxes();
}

// Before Setup has built the row the loop has nothing to visit, so an early enable does no harm to
// the order of calls.
void MissionRewardsController::OnEnable() {
    ShowLitBoxes();
}

// With a count of 2, boxes 0 and 1 are lit and the rest are dark.
void MissionRewardsController::ShowLitBoxes() {
    for (int i = 0; i < boxCount(); ++i)
        if (RewardBoxStar* box = boxAt(i)) box->SetLit(i < m_MissionsCompletedInSet);
}

RewardBoxStar* MissionRewardsController::boxAt(int i) const {
    return i >= 0 && i < boxCount() ? m_RewardBoxStars[i].Get() : nullptr;
}

void MissionRewardsController::OnMissionComplete(int missionId, engine::RectTransform* from) {
    // The count before the increment is the index of the next free box: with 2 stars held, the
    // star flies to box 2, the third one.
    FlyStar(m_MissionsCompletedInSet, from);
    ++m_MissionsCompletedInSet;
    // With a row of 5 and 4 stars held, the count reaches 5, is put back to 0 and saved as 0,
    // while the event below still reports 5.
    const bool bumper = m_MissionsCompletedInSet >= m_MISSIONSTOCOMPLETEFORREWARD;
    if (bumper) m_MissionsCompletedInSet = 0;
    // The star count is on disk before the bumper pays, so a second run never pays it twice.
    if (engine::PrefsStore* prefs = StarPrefs()) {
        prefs->SetInt(Vexlo::Tech::StorageKeys::MISSIONS_COMPLETED, m_MissionsCompletedInSet);
        prefs->Flush();
    }
    engine::Runtime::Get().events().Write("mission").Str("op", "star").Int("id", missionId).Int(
        "stars", bumper ? m_MISSIONSTOCOMPLETEFORREWARD : m_MissionsCompletedInSet);
    if (bumper) StartCoroutine(Bumper());
}

void MissionRewardsController::FlyStar(int box, engine::RectTransform* from) {
    RewardBoxStar* target = boxAt(box);
    if (!target) return;
    engine::RectTransform* place = target->GetStarRectTransform();
    // Stays null without a star template or a starting card; the box then lights straight away
    // instead of waiting for a flight.
    engine::GameObject* star = target->m_FlyingStarTemplate && from
                                   ? engine::Instantiate(*target->m_FlyingStarTemplate, m_SpawnParent.Get())
                                   : nullptr;
    engine::Ref<RewardBoxStar> boxRef(target);
    // Runs up to a second after launch, so it holds a Ref and gives up if the box has gone. The
    // four scale steps of 0.2 s end at scale 1, leaving the box at its normal size.
    auto land = [boxRef] {
        RewardBoxStar* b = boxRef.Get();
        if (!b) return;
        b->SetLit(true);
        engine::Transform* t = b->transform();
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Scale(t, engine::Vec3(0.8f, 1.2f, 1.f), 0.2f).SetEase(engine::Ease::InOutSine))
            .Append(engine::Tweens::Scale(t, engine::Vec3(1.1f, 0.9f, 1.f), 0.2f).SetEase(engine::Ease::InOutSine))
            .Append(engine::Tweens::Scale(t, engine::Vec3(0.9f, 1.1f, 1.f), 0.2f).SetEase(engine::Ease::InOutSine))
            .Append(engine::Tweens::Scale(t, engine::Vec3(1.f), 0.2f).SetEase(engine::Ease::InOutSine));
    };
    if (!star || !place) {
        land();
        return;
    }
    engine::Transform* st = star->transform();
    st->SetPosition(from->transform()->position());
    engine::Ref<engine::GameObject> starRef(star);
    // Runs alongside the move below: twice 0.5 s matches its 1 s, so the star is largest halfway
    // and back to scale 1 on landing.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(st, 2.f, 0.5f).SetEase(engine::Ease::InOutSine))
        .Append(engine::Tweens::Scale(st, 1.f, 0.5f).SetEase(engine::Ease::InOutSine));
    // The target position is read once, at launch; a box that moves during the flight is not
    // followed.
    engine::Tweens::Move(st, place->transform()->position(), 1.f)
        .SetEase(engine::Ease::InOutBack)
        .OnComplete([land, starRef] {
            land();
            if (engine::GameObject* s = starRef.Get()) engine::Destroy(s);
        });
}

// Timeline from the start: coins at 2 s, chest hidden at 2.5 s, close button back at 3.5 s, chest
// and title back at 4.5 s. bumperRunning() is true for the whole stretch.
engine::Routine MissionRewardsController::Bumper() {
    m_BumperRunning = true;
    ShowRewardObject(m_CloseButton, false);
    ShowRewardObject(m_BumperRewardTitle, false);
    if (engine::GameObject* chest = m_ChestRewardAnimator.Get())
        engine::Tweens::PunchScale(chest->transform(), engine::Vec3(0.4f), 1.5f, 6, 0.6f);
    co_await engine::WaitForSeconds(2.f);
    ShowRewardObject(m_CoinEffectObject, true);
    engine::Runtime::Get().events().Write("mission").Str("op", "bumper").Int("coins", m_BumperReward);
    if (CoinCollectEffect* effect = m_CoinCollectEffect.Get()) effect->PickCoins(m_BumperReward);
    co_await engine::WaitForSeconds(0.5f);
    ShowRewardObject(m_ChestRewardAnimator, false);
    co_await engine::WaitForSeconds(1.f);
    ShowRewardObject(m_CloseButton, true);
    co_await engine::WaitForSeconds(1.f);
    ShowRewardObject(m_CoinEffectObject, false);
    ShowRewardObject(m_ChestRewardAnimator, true);
    ShowRewardObject(m_BumperRewardTitle, true);
    // The boxes lit by the landed stars stay lit until here. The count was reset before this
    // routine began, so this empties the row, apart from stars collected in the meantime.
    ShowLitBoxes();
    m_BumperRunning = false;
}
