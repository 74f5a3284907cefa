/*
 * Throws out coins one at a time as a routine, giving each a random kick and then a delayed
 * flight. The settings are ranges and scales that the owner serializes through Fields.
 */
#include "game/track/CoinSpill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/CoinTraversal.h"

void CoinSpill::Fields(engine::FieldVisitor& f) {
    f("Min", Min);
    f("Max", Max);
    f("ForceScale", ForceScale, 0.f, 1e6f);
    f("TorqueScale", TorqueScale, 0.f, 1e6f);
    f("Interval", Interval, 0.f, 60.f);
    f("FollowDelay", FollowDelay, 0.f, 60.f);
}

// The arguments are taken by value because the routine uses them again after each wait, when the
// caller's own may be gone.
engine::Routine CoinSpill::Spill(engine::AssetRef<engine::Template> coin, engine::Vec3 position, int count) const {
    const CoinSpill kick = *this;  // the routine outlives the caller's settings
    for (int i = 0; i < count; ++i) {
        // Looked up for each coin, since the template may go away during a wait; the remaining
        // coins are then dropped.
        const engine::Template* t = coin.Get();
        if (!t) co_return;
        engine::GameObject* go = engine::Instantiate(*t, position, engine::QuatIdentity());
        engine::Random& rng = engine::Runtime::Get().random();
        // Separate statements fix the order of the draws, which C++ leaves open between the
        // arguments of one call.
        const float a = rng.Range(kick.Min.x, kick.Max.x);
        const float b = rng.Range(kick.Min.y, kick.Max.y);
        const float c = rng.Range(kick.Min.z, kick.Max.z);
        const engine::Vec3 v(a, b, c);
        if (engine::Rigidbody* body = go->GetComponent<engine::Rigidbody>()) {
            body->SetIsKinematic(false);
            body->AddForce(v * kick.ForceScale, engine::ForceMode::Impulse);
            // The same vector drives push and spin, so the two are linked for each coin.
            if (kick.TorqueScale != 0.f) body->AddTorque(v * kick.TorqueScale, engine::ForceMode::Impulse);
        }
        if (CoinTraversal* flight = go->GetComponent<CoinTraversal>())
            flight->StartLerpingAfter(kick.FollowDelay, nullptr, true);
        // No wait follows the last coin: three coins take two intervals.
        if (i + 1 < count) co_await engine::WaitForSeconds(kick.Interval);
    }
}
