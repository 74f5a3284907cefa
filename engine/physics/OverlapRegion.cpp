#include "engine/physics/OverlapRegion.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

bool OverlapRegion::Keeps(const Collider* c) const {
    return c && m_mask.Contains(c->gameObject()->layer()) && (!m_keep || m_keep(*c));
}

// An object is one collider, or a body carrying several (a compound, by child index).
bool OverlapRegion::HoldsKept(const btCollisionObject& o) const {
    if (o.getUserIndex() == PhysicsWorld::OWNER_COLLIDER) return Keeps(PhysicsWorld::ColliderOf(&o, -1));
    if (o.getUserIndex() != PhysicsWorld::OWNER_BODY) return false;
    const Rigidbody* rb = PhysicsWorld::BodyOf(&o);
    return std::any_of(rb->colliders().begin(), rb->colliders().end(), [this](const Collider* c) { return Keeps(c); });
}

void OverlapRegion::Gather(const Vec3& lo, const Vec3& hi) {
    PhysicsWorld::Get().GatherObjects(lo, hi, m_objects);
    m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                   [this](const btCollisionObject* o) { return !HoldsKept(*o); }),
                    m_objects.end());
    // Their boxes side by side: a query reads them without a walk to every object's proxy.
    m_boxes.clear();
    for (const btCollisionObject* o : m_objects) {
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        m_boxes.push_back(proxy ? Box{ToGlm(proxy->m_aabbMin), ToGlm(proxy->m_aabbMax)} : Box{Vec3(INFINITY), Vec3(-INFINITY)});
    }
    m_lo = lo;
    m_hi = hi;
    m_gathered = true;
    BuildGrid();
}

void OverlapRegion::CellRange(int axis, float lo, float hi, int& first, int& last) const {
    const float n = static_cast<float>(m_cells[axis]);
    const float origin = m_lo[axis], perCell = m_perCell[axis];
    // Clamped before the truncation, which then rounds down.
    auto cell = [&](float v) { return static_cast<int>(std::clamp((v - origin) * perCell, 0.f, n - 0.5f)); };
    first = cell(lo);
    last = cell(hi);
}

void OverlapRegion::BuildGrid() {
    for (int axis = 1; axis <= 2; ++axis) {
        const float extent = std::max(m_hi[axis] - m_lo[axis], 0.f);
        m_cells[axis] = std::clamp(static_cast<int>(std::ceil(extent / CELL)), 1, MAX_CELLS);
        m_perCell[axis] = static_cast<float>(m_cells[axis]) / std::max(extent, 1e-3f);
    }
    const size_t cells = static_cast<size_t>(m_cells[1]) * static_cast<size_t>(m_cells[2]);
    // Counted, then filled: each object is listed in every cell its box covers (clamped to the
    // region's edge cells, so a box reaching past the region stays in reach of its queries).
    m_cellStart.assign(cells + 1, 0u);
    auto covered = [&](const Box& b, auto&& each) {
        if (!(b.lo.y <= b.hi.y && b.lo.z <= b.hi.z)) return;  // no proxy: never met
        int y0, y1, z0, z1;
        CellRange(1, b.lo.y, b.hi.y, y0, y1);
        CellRange(2, b.lo.z, b.hi.z, z0, z1);
        for (int y = y0; y <= y1; ++y)
            for (int z = z0; z <= z1; ++z) each(static_cast<size_t>(y) * static_cast<size_t>(m_cells[2]) + static_cast<size_t>(z));
    };
    for (const Box& b : m_boxes) covered(b, [&](size_t cell) { ++m_cellStart[cell + 1]; });
    for (size_t c = 0; c < cells; ++c) m_cellStart[c + 1] += m_cellStart[c];
    m_cellItems.resize(m_cellStart[cells]);
    m_seen.assign(m_boxes.size(), 0u);
    m_query = 0;
    for (uint32_t i = 0; i < m_boxes.size(); ++i) covered(m_boxes[i], [&](size_t cell) { m_cellItems[m_cellStart[cell]++] = i; });
    // The fill moved each start to the next cell's; shift them back.
    for (size_t c = cells; c > 0; --c) m_cellStart[c] = m_cellStart[c - 1];
    m_cellStart[0] = 0;
}

bool OverlapRegion::Inside(const Vec3& lo, const Vec3& hi) const {
    return m_gathered && glm::all(glm::greaterThanEqual(lo, m_lo)) && glm::all(glm::lessThanEqual(hi, m_hi));
}

bool OverlapRegion::NothingWithin(const Vec3& lo, const Vec3& hi) const {
    if (!Inside(lo, hi)) return false;
    return std::none_of(m_boxes.begin(), m_boxes.end(), [&](const Box& b) { return b.Meets(lo, hi); });
}

void OverlapRegion::Clear() {
    m_objects.clear();
    m_boxes.clear();
    m_gathered = false;
}

void OverlapRegion::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out) {
    PhysicsWorld& world = PhysicsWorld::Get();
    const Vec3 lo = center - Vec3(radius), hi = center + Vec3(radius);
    if (Inside(lo, hi)) {
        // The objects of the cells the sphere's box covers, each once, whose boxes meet it; the
        // world tests these boxes again, and the objects that pass.
        m_near.clear();
        if (++m_query == 0) {
            std::fill(m_seen.begin(), m_seen.end(), 0u);
            m_query = 1;
        }
        int y0, y1, z0, z1;
        CellRange(1, lo.y, hi.y, y0, y1);
        CellRange(2, lo.z, hi.z, z0, z1);
        for (int y = y0; y <= y1; ++y) {
            const size_t row = static_cast<size_t>(y) * static_cast<size_t>(m_cells[2]);
            for (uint32_t k = m_cellStart[row + static_cast<size_t>(z0)]; k < m_cellStart[row + static_cast<size_t>(z1) + 1]; ++k) {
                const uint32_t i = m_cellItems[k];
                if (m_seen[i] == m_query) continue;
                m_seen[i] = m_query;
                if (m_boxes[i].Meets(lo, hi)) m_near.push_back(m_objects[i]);
            }
        }
        world.OverlapSphereAmong(m_near, center, radius, m_mask, out);
    } else if (m_keep) {
        // Only the objects holding a kept collider can add to the answer.
        world.GatherObjects(center - Vec3(radius), center + Vec3(radius), m_near);
        m_near.erase(std::remove_if(m_near.begin(), m_near.end(),
                                    [this](const btCollisionObject* o) { return !HoldsKept(*o); }),
                     m_near.end());
        world.OverlapSphereAmong(m_near, center, radius, m_mask, out);
    } else {
        world.OverlapSphere(center, radius, m_mask, out);
    }
    if (m_keep) out.erase(std::remove_if(out.begin(), out.end(), [this](const Collider* c) { return !m_keep(*c); }), out.end());
}

}  // namespace engine
