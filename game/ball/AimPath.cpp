/*
 * Shows where a shot would go while the player aims. Each frame it simulates the hook's flight
 * from the ball along the aim, spreads the dots over the resulting path and puts an end marker
 * where the flight stops. The prediction leaves its points in a shared buffer that the dot
 * placement then reads, so it has to run first. When the ball is not aiming, or this component is
 * disabled, dots and marker are hidden.
 */
#include "game/ball/AimPath.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/ball/Ball.h"
#include "game/ball/BallHook.h"
#include "game/framework/PhysicsLayer.h"

ENGINE_COMPONENT(AimPath)

void AimPath::Fields(engine::FieldVisitor& f) {
    f("m_Ball", m_Ball);
    f("m_Dots", m_Dots);
    f("m_End", m_End);
    f("m_HoldMaterial", m_HoldMaterial);
    f("m_MissMaterial", m_MissMaterial);
    f("m_SampleSeconds", m_SampleSeconds);
}

AimPath::Prediction AimPath::Predict(const engine::Vec3& from, const engine::Vec3& direction) const {
    Prediction out;
    m_path.clear();
    const Ball* ball = m_Ball.Get();
    const BallHook* hook = ball ? ball->BallHook.Get() : nullptr;
    if (!hook) return out;
    // The hook's own flight: its position moves by velocity x Speed, its velocity gains Gravity
    // upward each second, and the rope tears once it is the tuning's MaxRopeStrain times its rest length.
    const float reach = ball->RopeLength * ball->Tuning().MaxRopeStrain;
    // The floor of one millisecond keeps a sample time of zero from freezing the simulated hook in
    // place.
    const float dt = std::max(m_SampleSeconds, 1e-3f);
    engine::Vec3 p = from;
    engine::Vec3 v = direction * hook->DashDistance;
    m_path.push_back(p);
    for (int i = 0; i < MAX_SAMPLES; ++i) {
        // Gravity is added before the move, so even the first sample is bent by it.
        v.y += hook->Gravity * dt;
        const engine::Vec3 next = p + v * dt * hook->Speed;
        // Reach is measured straight from the start, not along the curve. With a reach of 48 and a
        // sample 50 away, the path ends on the same line at 48.
        if (glm::length(next - from) > reach) {
            out.end = from + glm::normalize(next - from) * reach;
            m_path.push_back(out.end);
            return out;
        }
        // The hook's own tests: a small sphere where it goes, a larger one where it is.
        for (const auto& [centre, radius] :
             {std::pair{next, BallHook::NEXT_POSITION_RADIUS}, std::pair{p, hook->raycastRadius()}}) {
            if (i == 0) break;  // the first step of a shot tests nothing
            // The sphere ahead is tested before the one around the current point, so when both
            // touch something the path ends at the farther centre.
            engine::Physics::OverlapSphere(centre, radius, hook->layerMask(), m_hits);
            for (engine::Collider* c : m_hits) {
                if (c->isTrigger()) continue;
                out.hits = true;
                // The first solid collider decides alone: on the attach layer the shot holds, on
                // any other layer it ends as a miss.
                out.holds = c->gameObject()->layer() == Vexlo::Tech::PhysicsLayer::HOOK_ATTACH_LAYER;
                out.end = centre;
                m_path.push_back(centre);
                return out;
            }
        }
        p = next;
        m_path.push_back(p);
    }
    // The samples ran out with nothing touched, so the last point becomes the end and the shot
    // counts as a miss.
    out.end = p;
    return out;
}

void AimPath::LateUpdate() {
    // The dots are only there to be seen: a run that draws no frames leaves them as they are.
    if (!engine::Runtime::Get().options().drawsFrames) return;
    Ball* ball = m_Ball.Get();
    engine::GameObject* aim = ball ? ball->BallAim.Get() : nullptr;
    // An aim object scaled to zero counts as not aiming, even while it is active.
    const bool aiming =
        aim && aim->activeInHierarchy() && aim->transform()->localScale() != engine::Vec3(0.f);
    if (!aiming) return Hide();
    const Prediction at = Predict(ball->transform()->position(), aim->transform()->forward());
    // Dots spread evenly along the flight, by distance travelled.
    std::vector<float>& along = m_along;
    // Each entry is the distance flown up to that point of the path, so the last one is the total.
    along.assign(m_path.size(), 0.f);
    for (size_t i = 1; i < m_path.size(); ++i)
        along[i] = along[i - 1] + glm::length(m_path[i] - m_path[i - 1]);
    const float total = along.empty() ? 0.f : along.back();
    // Kept across the dots: each dot lies farther along than the one before, so the search never
    // has to go back.
    size_t seg = 1;
    for (size_t d = 0; d < m_Dots.size(); ++d) {
        engine::GameObject* dot = m_Dots[d].Get();
        if (!dot) continue;
        // Three dots on a path of 12 units land at 3, 6 and 9, leaving both ends free.
        const float want = total * static_cast<float>(d + 1) / static_cast<float>(m_Dots.size() + 1);
        while (seg + 1 < m_path.size() && along[seg] < want) ++seg;
        // A path of fewer than two points has no segment to place a dot on.
        if (seg >= m_path.size()) {
            dot->SetActive(false);
            continue;
        }
        const float span = along[seg] - along[seg - 1];
        // Two points in the same place give a segment of length zero; the dot then sits at its
        // start instead of dividing by zero.
        const float u = span > 0.f ? (want - along[seg - 1]) / span : 0.f;
        dot->transform()->SetPosition(glm::mix(m_path[seg - 1], m_path[seg], u));
        dot->SetActive(true);
    }
    if (engine::GameObject* end = m_End.Get()) {
        end->transform()->SetPosition(at.end);
        end->SetActive(true);
        if (auto* r = end->GetComponent<engine::MeshRenderer>()) {
            const auto& look = at.holds ? m_HoldMaterial : m_MissMaterial;
            // The material is set only when it changes, not on every frame of aiming.
            if (look && r->sharedMaterial() != look.Get()) r->SetSharedMaterial(look.shared());
        }
    }
}

void AimPath::OnDisable() {
    Hide();
}

// Runs every frame while not aiming, so it touches only objects that are still switched on.
void AimPath::Hide() {
    for (auto& dot : m_Dots)
        if (engine::GameObject* d = dot.Get(); d && d->activeSelf()) d->SetActive(false);
    if (engine::GameObject* end = m_End.Get(); end && end->activeSelf()) end->SetActive(false);
}
