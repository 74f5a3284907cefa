#pragma once
// One bar of the stats screen: the stat's name and a fill image that tweens to the stat's value.
#include <functional>

#include "engine/core/Component.h"
#include "game/merge/MergeStatEnum.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

class MergeStatEntry : public engine::Component {
public:
    float m_FillSeconds = 0.5f;  // seconds the stat bar takes to fill
    float m_FillDelay = 1.f;     // seconds before the bar starts to fill

    // Names the bar after the stat and sets its fill at once.
    void Init(MergeStatEnum statType, int statLevel, float progress);
    // Tweens the fill to p (ease out-back, after the delay).
    void SetPercentage(float p);
    // The same tween, then `callback`.
    void SetPercentageChained(float p, std::function<void()> callback);
    // Sets the fill at once, stopping a running fill tween.
    void SetPercentageForced(float p);
    bool CompareStat(MergeStatEnum statType) const { return m_StatType == statType; }

    MergeStatEnum statType() const { return m_StatType; }
    // The fill shown now (0 without a bar image).
    float fillAmount() const;

    void OnDestroy() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Ref<engine::Text> m_StatNameText;
    engine::Ref<engine::UIImage> m_StatProgressBar;
    MergeStatEnum m_StatType = MergeStatEnum::Control;
};
