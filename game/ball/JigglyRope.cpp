#include "game/ball/JigglyRope.h"

#include "engine/data/TypeRegistry.h"

ENGINE_COMPONENT(JigglyRope)

void JigglyRope::AttachTo(engine::Transform* source, engine::Transform* destination, float ropeLengthToAdd) {
    PinEnds(source, destination);
    AddExtraLength(ropeLengthToAdd);
    StartCoroutine(TightenLater());
}

void JigglyRope::RemoveExtraLength(float length) {
    SetRestLength(restLength() - length);
}

engine::Routine JigglyRope::TightenLater() {
    co_await engine::WaitForSeconds{TIGHTEN_DELAY};
    // From the length at that moment: a hook attach in between has already changed it.
    SetRestLength(restLength() - TIGHTEN_LENGTH);
}
