/*
 * Runs a label's life as two chained scale tweens, the second started when the first completes.
 * With the default times a word lasts 0.3 + 1 + 0.3 = 1.6 seconds before it goes inactive.
 */
#include "game/presentation/FeedbackUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(FeedbackUI)

void FeedbackUI::Fields(engine::FieldVisitor& f) {
    f("TextTM", TextTM);
    f("m_PopInSeconds", m_PopInSeconds, 0.f, 1e6f);
    f("m_ShowSeconds", m_ShowSeconds, 0.f, 1e6f);
    f("m_PopOutSeconds", m_PopOutSeconds, 0.f, 1e6f);
}

void FeedbackUI::OnDestroy() {
    engine::Tweens::KillTarget(transform());
}

void FeedbackUI::Activate() {
    engine::Transform* t = transform();
    // Old tweens must go first, or a running pop-out would keep shrinking the label and then
    // deactivate it in the middle of the new pop.
    engine::Tweens::KillTarget(t);
    t->SetLocalScale(engine::Vec3(0.f));
    gameObject()->SetActive(true);
    // The callbacks run later, so they hold a Ref and test it instead of using this.
    engine::Ref<FeedbackUI> self(this);
    engine::Tweens::Scale(t, 1.f, m_PopInSeconds).SetEase(engine::Ease::OutBack).OnComplete([self] {
        FeedbackUI* me = self.Get();
        if (!me) return;
        engine::Tweens::Scale(me->transform(), 0.f, me->m_PopOutSeconds).SetDelay(me->m_ShowSeconds).OnComplete([self] {
            if (FeedbackUI* label = self.Get()) label->gameObject()->SetActive(false);
        });
    });
}

}  // namespace Vexlo::Tech
