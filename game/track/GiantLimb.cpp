/*
 * Answers a hook latch in two steps: the giant is told first, and may collapse, then the limb goes
 * limp and is flung. To go limp, the pin weights of the limb's muscles drop to 0; a routine sets
 * them back to 1 after the giant's m_LimbLooseSeconds. Push strength and timing come from the
 * giant, so its limbs share them.
 */
#include "game/track/GiantLimb.h"

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/ContentCheck.h"
#include "game/track/Giant.h"

ENGINE_COMPONENT(GiantLimb)

void GiantLimb::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_Giant", m_Giant);
    f("m_RB", m_RB);
    ContentCheck::RequireRef(f, "m_Giant", "the giant the limb belongs to");
    ContentCheck::Require(f, "m_RB", !m_RB.empty(), "at least one body of the limb");
}

void GiantLimb::OnHookLatch(IBall&) {
    if (Giant* giant = m_Giant.Get()) giant->OnLimbLatched(*this);
    AddPush();
}

namespace {
// Bodies without a muscle in the rag-doll are skipped; the weights are written first and then
// applied together by one ApplyPins call.
void SetPins(engine::Ragdoll* ragdoll, const std::vector<engine::Ref<engine::Rigidbody>>& bodies,
             float weight) {
    if (!ragdoll) return;
    for (const auto& rb : bodies)
        if (engine::Ragdoll::Muscle* muscle = ragdoll->GetMuscle(rb.Get())) muscle->pinWeight = weight;
    ragdoll->ApplyPins();
}

engine::Routine PinBackLater(GiantLimb& limb, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // The references are resolved again after the wait instead of keeping pointers across it.
    Giant* giant = limb.m_Giant.Get();
    engine::Ragdoll* ragdoll = giant ? giant->m_RagdollController.Get() : nullptr;
    // A dead rag-doll keeps its muscles off whatever the pins say.
    if (ragdoll && ragdoll->state() == engine::RagdollState::Alive) SetPins(ragdoll, limb.m_RB, 1.f);
}
}  // namespace

void GiantLimb::AddPush() {
    Giant* giant = m_Giant.Get();
    if (!giant) return;  // the content check asks every limb for its giant
    SetPins(giant->m_RagdollController.Get(), m_RB, 0.f);
    // Each body gets the full impulse: three bodies at a push of 100 receive 300 in total.
    for (const auto& rb : m_RB)
        if (engine::Rigidbody* body = rb.Get())
            body->AddForce(transform()->forward() * giant->m_LimbPush, engine::ForceMode::Impulse);
    StartCoroutine(PinBackLater(*this, giant->m_LimbLooseSeconds));
}
