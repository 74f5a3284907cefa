/*
 * Drives one stat bar's label and fill. SetPercentage goes through SetPercentageChained, which
 * tweens the fill and then runs the callback, while Init uses SetPercentageForced to set the fill
 * at once. Both paths first kill the tween on the bar image, so one writer at a time moves the
 * fill.
 */
#include "game/merge/MergeStatEntry.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

ENGINE_COMPONENT(MergeStatEntry)

void MergeStatEntry::Fields(engine::FieldVisitor& f) {
    f("m_StatNameText", m_StatNameText);
    f("m_StatProgressBar", m_StatProgressBar);
    f("m_StatType", m_StatType);
    f("m_FillSeconds", m_FillSeconds, 0.f, 1e6f);
    f("m_FillDelay", m_FillDelay, 0.f, 1e6f);
}

void MergeStatEntry::Init(MergeStatEnum statType, int /*statLevel*/, float progress) {
    m_StatType = statType;
    if (engine::Text* label = m_StatNameText.Get()) {
        // A value with no enum name gives an empty label instead of a null dereference.
        const std::string* name = engine::EnumName(statType);
        label->SetText(name ? *name : std::string());
    }
    SetPercentageForced(progress);
}

float MergeStatEntry::fillAmount() const {
    const engine::UIImage* bar = m_StatProgressBar.Get();
    return bar ? bar->fillAmount() : 0.f;
}

void MergeStatEntry::SetPercentage(float p) {
    SetPercentageChained(p, nullptr);
}

void MergeStatEntry::SetPercentageChained(float p, std::function<void()> callback) {
    engine::UIImage* bar = m_StatProgressBar.Get();
    if (!bar) {
        // With no bar there is nothing to wait for, so the callback runs at once and the caller's
        // next step still happens.
        if (callback) callback();
        return;
    }
    // One fill tween per bar at a time: a newer value replaces the one on its way.
    engine::Tweens::KillTarget(bar);
    // The tween's lambdas look the bar up through this ref at each step, since the image may be
    // gone before the delay and fill are over.
    engine::Ref<engine::UIImage> ref(bar);
    engine::Tweens::To([ref] { return ref.Get() ? ref.Get()->fillAmount() : 0.f; },
                       [ref](float v) {
                           if (engine::UIImage* b = ref.Get()) b->SetFillAmount(v);
                       },
                       p, m_FillSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(m_FillDelay)
        .SetTarget(bar)
        .OnComplete([cb = std::move(callback)] {
            if (cb) cb();
        });
}

void MergeStatEntry::SetPercentageForced(float p) {
    engine::UIImage* bar = m_StatProgressBar.Get();
    if (!bar) return;
    // A fill tween left running would overwrite the value set below on its next step.
    engine::Tweens::KillTarget(bar);
    bar->SetFillAmount(p);
}

void MergeStatEntry::OnDestroy() {
    if (engine::UIImage* bar = m_StatProgressBar.Get()) engine::Tweens::KillTarget(bar);
}
