/*
 * Shows one mission on a card, passes on presses of its collect button and animates the card in
 * and out. AssignMission ties the two together both ways: the card keeps the mission's id and the
 * mission keeps a reference to the card. It also derives the mission's state from its count, so
 * the button and the state always change together there. A press sends only the id to
 * MissionManager, which does the collecting. PlayExit ends by destroying the card, so it is the
 * last call a card should get.
 */
#include "game/economy/MissionUIElem.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/economy/IMission.h"
#include "game/economy/MissionManager.h"
#include "game/framework/VexloSDK.h"

ENGINE_COMPONENT(MissionUIElem)

void MissionUIElem::Fields(engine::FieldVisitor& f) {
    f("MissionNameText", MissionNameText);
    f("CoinRewardText", CoinRewardText);
    f("PercentCompleteText", PercentCompleteText);
    f("ProgressSlider", ProgressSlider);
    f("m_CanvasGroup", m_CanvasGroup);
    f("ChestIconRectTransform", ChestIconRectTransform);
    f("m_CollectButton", m_CollectButton);
}

void MissionUIElem::Awake() {
    // The manager and the id are both looked up at the moment of the press, so a card that was
    // given another mission collects the new one. With no SDK or manager the press does nothing.
    if (engine::Button* collect = m_CollectButton.Get())
        collect->AddListener([self = engine::Ref<MissionUIElem>(this)] {
            MissionUIElem* me = self.Get();
            auto* sdk = Vexlo::Tech::VexloSDK::Existing();
            MissionManager* missions = sdk ? sdk->GetManager<MissionManager>() : nullptr;
            if (me && missions) missions->OnCollectButtonPressed(me->AssignedMissionID);
        });
}

engine::RectTransform* MissionUIElem::Rect() const {
    return gameObject()->GetComponent<engine::RectTransform>();
}

void MissionUIElem::AssignMission(IMission& mission) {
    AssignedMissionID = mission.MissionID;
    mission.AssignedMissionUIElem = this;
    // A goal below 1 counts as 1, which keeps the division below away from zero.
    const int goal = std::max(mission.Goal(), 1);
    // Extra events are cut off: 12 of 10 shows as 10 of 10, 100%.
    const int count = std::min(mission.EventsCompletedCount(), goal);
    if (engine::Text* name = MissionNameText.Get()) name->SetText(mission.m_MissionName);
    if (engine::Text* reward = CoinRewardText.Get()) reward->SetText(std::to_string(mission.CoinRewardAmount));
    const float fill = static_cast<float>(count) / static_cast<float>(goal);
    if (engine::Slider* slider = ProgressSlider.Get()) {
        slider->SetRange(0.f, static_cast<float>(goal));
        slider->SetValueWithoutNotify(static_cast<float>(count));
    }
    // Rounded down, so 199 of 200 reads 99% while the button is still locked.
    if (engine::Text* percent = PercentCompleteText.Get())
        percent->SetText(std::to_string(static_cast<int>(std::floor(fill * 100.f))) + "%");
    // The count is capped at the goal, and equal values divide to exactly 1, so comparing the
    // float with 1 is reliable here.
    if (engine::Button* collect = m_CollectButton.Get()) collect->SetInteractable(fill >= 1.f);
    mission.CurrentMissionState = fill >= 1.f ? MissionState::ReadyForCollection : MissionState::Active;
}

void MissionUIElem::PlayEntry() {
    engine::CanvasGroup* group = m_CanvasGroup.Get();
    // Set at once because the fade waits 0.1 s; otherwise the card would show at its old alpha
    // until then.
    if (group) group->SetAlpha(0.f);
    engine::Ref<engine::CanvasGroup> g(group);
    if (group)
        engine::Tweens::To([g] { return g.Get() ? g.Get()->alpha() : 0.f; },
                           [g](float a) {
                               if (engine::CanvasGroup* c = g.Get()) c->SetAlpha(a);
                           },
                           1.f, 0.3f)
            .SetDelay(0.1f)
            .SetTarget(this);
    if (engine::RectTransform* rect = Rect()) {
        engine::Ref<engine::RectTransform> r(rect);
        // Starts from the x the card was placed at and ends at 0. Only x is driven: y is read
        // afresh on each step, so a vertical move made meanwhile is kept.
        engine::Tweens::To([r] { return r.Get() ? r.Get()->anchoredPosition().x : 0.f; },
                           [r](float x) {
                               if (engine::RectTransform* t = r.Get()) t->SetAnchoredPosition({x, t->anchoredPosition().y});
                           },
                           0.f, 0.85f)
            .SetEase(engine::Ease::OutBack)
            .SetTarget(this);
    }
}

// `alsoDestroy` is destroyed together with the card once the slide is over, so it lives on through
// the animation; null is accepted.
void MissionUIElem::PlayExit(engine::Object* alsoDestroy) {
    engine::Ref<engine::Object> other(alsoDestroy);
    engine::Ref<MissionUIElem> self(this);
    engine::Ref<engine::CanvasGroup> g(m_CanvasGroup.Get());
    // Fades from 0.5 s to 0.7 s, so the card is already transparent when the 0.85 s slide ends.
    if (g)
        engine::Tweens::To([g] { return g.Get() ? g.Get()->alpha() : 0.f; },
                           [g](float a) {
                               if (engine::CanvasGroup* c = g.Get()) c->SetAlpha(a);
                           },
                           0.f, 0.2f)
            .SetDelay(0.5f)
            .SetTarget(this);
    engine::RectTransform* rect = Rect();
    engine::Ref<engine::RectTransform> r(rect);
    // Started even without a rect, the getter then giving 0, because its completion is what
    // destroys the card and the other object.
    engine::Tweens::To([r] { return r.Get() ? r.Get()->anchoredPosition().x : 0.f; },
                       [r](float x) {
                           if (engine::RectTransform* t = r.Get()) t->SetAnchoredPosition({x, t->anchoredPosition().y});
                       },
                       1500.f, 0.85f)
        .SetEase(engine::Ease::InBack)
        .SetTarget(this)
        .OnComplete([self, other] {
            if (engine::Object* o = other.Get()) engine::Destroy(o);
            if (MissionUIElem* me = self.Get()) engine::Destroy(me->gameObject());
        });
}
