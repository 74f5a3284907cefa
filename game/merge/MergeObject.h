#pragma once
// An object standing on the merge board: its level, its kind and whether it can merge further;
// a chest also carries its countdown label.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/merge/MergeObjectType.h"

class MergeTimerUI;

class MergeObject : public engine::Component {
public:
    void Init(int itemLevel, bool isMergable, MergeObjectType objectType);
    // Uniform local scale.
    void SetScale(float scale);
    // Parents the label to this object at a local offset and Euler angles.
    void SetTimerUI(MergeTimerUI* timerUI, const engine::Vec3& offset, const engine::Vec3& rotationOffset);
    // The chest's reward; 0 without a label.
    int GetCoinAmt() const;
    // The countdown length in whole seconds; 0 without a label.
    int GetUnlockTime() const;
    // Remaining whole seconds; 0 without a label.
    int GetCurrentTime() const;
    // 0 or less makes the chest ripe at once, otherwise sets the remaining time.
    void SetCurrentTime(float time);
    bool IsChest() const { return m_MergeObjectType == MergeObjectType::ChestObject; }
    // The countdown is over.
    bool IsOpenable() const;

    int ItemLevel() const { return m_ItemLevel; }
    MergeObjectType ObjectType() const { return m_MergeObjectType; }
    bool IsMergable() const { return m_IsMergable; }
    MergeTimerUI* TimerUI() const;

    void OnDestroy() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    int m_ItemLevel = 0;
    MergeObjectType m_MergeObjectType = MergeObjectType::StandardObject;
    bool m_IsMergable = false;
    engine::Ref<MergeTimerUI> m_MergeTimerUI;
};
