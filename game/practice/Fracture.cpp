/*
 * Releases a set of pre-cut rigid bodies as flying debris. Break() activates the owning object,
 * draws a random vector for each fragment and passes it to Kick(), which frees the body and
 * applies the vector.
 */
#include "game/practice/Fracture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"

ENGINE_COMPONENT(Fracture)

namespace {

void Kick(const engine::Ref<engine::Rigidbody>& piece, const engine::Vec3& kick, float scale) {
    engine::Rigidbody* body = piece.Get();
    if (!body) return;
    // A kinematic body ignores forces, so it must turn dynamic before the two impulses or the
    // fragment would stay put.
    body->SetIsKinematic(false);
    body->AddForce(kick * scale, engine::ForceMode::Impulse);
    body->AddTorque(kick * scale, engine::ForceMode::Impulse);
}

}  // namespace

void Fracture::Fields(engine::FieldVisitor& f) {
    f("LeftPieces", LeftPieces);
    f("RightPieces", RightPieces);
    f("UpPieces", UpPieces);
    f("m_KickScale", m_KickScale, 0.f, 1e6f);
}

void Fracture::Break() {
    gameObject()->SetActive(true);
    engine::Random& rng = engine::Runtime::Get().random();
    auto draw = [&rng](int lo, int hi) { return static_cast<float>(rng.Range(lo, hi)); };
    for (const auto& piece : LeftPieces) {
        // Separate declarators fix the draw order as a, b, c. With a = -10, b = 7, c = 2 and scale
        // 10 the impulse is (-100, 70, 20).
        const float a = draw(-15, -5), b = draw(5, 10), c = draw(1, 3);
        Kick(piece, {a, b, c}, m_KickScale);
    }
    for (const auto& piece : RightPieces) {
        const float a = draw(5, 15), b = draw(5, 10), c = draw(1, 3);
        Kick(piece, {a, b, c}, m_KickScale);
    }
    for (const auto& piece : UpPieces) {
        const float a = draw(5, 10), b = draw(5, 15);
        Kick(piece, {0.f, a, b}, m_KickScale);
    }
}
