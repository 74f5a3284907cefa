#pragma once
// Many sphere overlaps inside one region, as a planner asks them: the broadphase is walked once
// for the region, keeping only the objects that hold a collider the queries care for (a layer
// mask and an optional filter), and each query then tests those alone. Every answer is exactly
// what Physics::OverlapSphere gives with the same mask, less the colliders the filter refuses; a
// sphere reaching outside the region asks the whole world. Gather again once the world changes.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

class btCollisionObject;

namespace engine {

class Collider;

class OverlapRegion {
public:
    using Keep = bool (*)(const Collider&);
    explicit OverlapRegion(LayerMask mask = LayerMask(), Keep keep = nullptr) : m_mask(mask), m_keep(keep) {}

    // Takes the objects of the current world inside the box [lo, hi].
    void Gather(const Vec3& lo, const Vec3& hi);
    // Forgets them: every query asks the whole world until the next Gather.
    void Clear();

    void OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out);
    // True when the box [lo, hi] lies inside the gathered region and no gathered object's box
    // meets it: every sphere inside it finds nothing.
    bool NothingWithin(const Vec3& lo, const Vec3& hi) const;

    // The side of the grid cells that sort the gathered objects across the region's y and z (the
    // plane a planner asks in); a query looks only at the objects of the cells its sphere covers.
    static constexpr float CELL = 2.f;
    static constexpr int MAX_CELLS = 64;  // per axis; a larger region gets larger cells

private:
    bool Keeps(const Collider* c) const;
    bool HoldsKept(const btCollisionObject& o) const;
    bool Inside(const Vec3& lo, const Vec3& hi) const;
    void BuildGrid();
    // The cell range along y (axis 1) or z (axis 2) that [lo, hi] covers.
    void CellRange(int axis, float lo, float hi, int& first, int& last) const;

    LayerMask m_mask;
    Keep m_keep = nullptr;
    bool m_gathered = false;
    Vec3 m_lo{0.f}, m_hi{0.f};
    std::vector<btCollisionObject*> m_objects;
    struct Box {
        Vec3 lo, hi;
        // As Bullet tests two boxes.
        bool Meets(const Vec3& l, const Vec3& h) const {
            return l.x <= hi.x && h.x >= lo.x && l.y <= hi.y && h.y >= lo.y && l.z <= hi.z && h.z >= lo.z;
        }
    };
    std::vector<Box> m_boxes;                // the broadphase box of each object, as gathered
    std::vector<btCollisionObject*> m_near;  // a query's objects whose boxes meet the sphere's
    // The grid: the objects of cell (y, z) are m_cellItems[m_cellStart[y * m_cells[2] + z] ...].
    int m_cells[3] = {1, 1, 1};
    Vec3 m_perCell{1.f / CELL};  // cells per unit
    std::vector<uint32_t> m_cellStart;
    std::vector<uint32_t> m_cellItems;
    std::vector<uint32_t> m_seen;  // the last query that looked at each object
    uint32_t m_query = 0;
};

}  // namespace engine
