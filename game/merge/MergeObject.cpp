/*
 * Holds a board object's level, kind and merge flag, and passes questions about coins and time on
 * to the countdown label it references. Init sets the identity, SetTimerUI attaches a label, and
 * the getters read that label afresh on each call, so no countdown state is kept here. An object
 * without a label answers 0 and is not openable.
 */
#include "game/merge/MergeObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/merge/MergeStats.h"
#include "game/merge/MergeTimerUI.h"

ENGINE_COMPONENT(MergeObject)

void MergeObject::Fields(engine::FieldVisitor& f) {
    f("m_ItemLevel", m_ItemLevel);
    f("m_MergeObjectType", m_MergeObjectType);
    f("m_IsMergable", m_IsMergable);
    f("m_MergeTimerUI", m_MergeTimerUI);
}

void MergeObject::Init(int itemLevel, bool isMergable, MergeObjectType objectType) {
    m_ItemLevel = itemLevel;
    m_IsMergable = isMergable;
    m_MergeObjectType = objectType;
    // The models are racing balls with their trail; standing on the board, a trail only smears
    // behind a drag or the board sliding in.
    if (const MergeStats* stats = GetComponent<MergeStats>())
        if (engine::TrailRenderer* trail = stats->Trail.Get()) trail->gameObject()->SetActive(false);
}

void MergeObject::SetScale(float scale) {
    transform()->SetLocalScale(engine::Vec3(scale));
}

void MergeObject::SetTimerUI(MergeTimerUI* timerUI, const engine::Vec3& offset,
                             const engine::Vec3& rotationOffset) {
    // Stored before the null check, so passing null detaches the old label from the getters but
    // leaves its transform where it was.
    m_MergeTimerUI = timerUI;
    if (!timerUI) return;
    engine::Transform* label = timerUI->transform();
    // Parent first: the offset and angles below are local, so they count from this object only
    // once it is the parent.
    label->SetParent(transform(), false);
    label->SetLocalPosition(offset);
    label->SetLocalEulerAngles(rotationOffset);
}

MergeTimerUI* MergeObject::TimerUI() const {
    return m_MergeTimerUI.Get();
}

int MergeObject::GetCoinAmt() const {
    const MergeTimerUI* label = TimerUI();
    return label ? label->GetCoinAmt() : 0;
}

int MergeObject::GetUnlockTime() const {
    const MergeTimerUI* label = TimerUI();
    return label ? label->GetUnlockTime() : 0;
}

int MergeObject::GetCurrentTime() const {
    const MergeTimerUI* label = TimerUI();
    return label ? label->GetCurrentTime() : 0;
}

void MergeObject::SetCurrentTime(float time) {
    MergeTimerUI* label = TimerUI();
    if (!label) return;
    // For example, 0 or -2.5 unlocks the chest at once, while 12.5 is handed to the label as its
    // new time.
    if (time <= 0.f) {
        label->UnlockChestManually();
    } else {
        label->SetUnlockTime(time);
    }
}

bool MergeObject::IsOpenable() const {
    const MergeTimerUI* label = TimerUI();
    return label && label->CountDownCompleted();
}

void MergeObject::OnDestroy() {
    // Tweens that a board cell started on this transform, such as a move or a merge punch, must
    // not outlive the object they write to.
    engine::Tweens::KillTarget(transform());
}
