/*
 * Runs an endless scale loop on its own object, built when Play finds no active sequence and kept
 * in m_Sequence for Pause and isPlaying. With the default times one round takes 0.45 + 0.45 = 0.9
 * s.
 */
#include "game/presentation/Pulse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"

ENGINE_COMPONENT(Pulse)

void Pulse::Fields(engine::FieldVisitor& f) {
    f("scaleUpTo", scaleUpTo);
    f("scaleUpTime", scaleUpTime);
    f("scaleDownTo", scaleDownTo);
    f("scaleDownTime", scaleDownTime);
}

void Pulse::Play() {
    if (!m_Sequence.IsActive()) {
        engine::Transform* t = transform();
        m_Sequence = engine::Tweens::NewSequence()
                         .Append(engine::Tweens::Scale(t, scaleUpTo, scaleUpTime).SetEase(engine::Ease::InOutSine))
                         .Append(engine::Tweens::Scale(t, scaleDownTo, scaleDownTime).SetEase(engine::Ease::InOutSine))
                         .SetLoops(-1, engine::LoopType::Restart)
                         .SetTarget(t)
                         .SetUpdate(engine::UpdateMode::Real);
    }
    // Reached for a new loop and a paused one alike, so Play after Pause goes on with the same
    // sequence.
    m_Sequence.Play();
}

void Pulse::Pause() {
    m_Sequence.Pause();
}
