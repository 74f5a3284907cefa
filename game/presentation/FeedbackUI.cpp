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
}

void FeedbackUI::OnDestroy() {
    engine::Tweens::KillTarget(transform());
}

void FeedbackUI::Activate() {
    engine::Transform* t = transform();
    engine::Tweens::KillTarget(t);
    t->SetLocalScale(engine::Vec3(0.f));
    gameObject()->SetActive(true);
    engine::Ref<FeedbackUI> self(this);
    engine::Tweens::Scale(t, 1.f, POP_IN_SECONDS).SetEase(engine::Ease::OutBack).OnComplete([self] {
        FeedbackUI* me = self.Get();
        if (!me) return;
        engine::Tweens::Scale(me->transform(), 0.f, POP_OUT_SECONDS).SetDelay(SHOW_SECONDS).OnComplete([self] {
            if (FeedbackUI* label = self.Get()) label->gameObject()->SetActive(false);
        });
    });
}

}  // namespace Vexlo::Tech
