/*
 * Turns a position along the rope, a share from 0 to 1, into the particle after which the Rope on
 * the same object grows or shrinks.
 */
#include "engine/rope/RopeCursor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/rope/Rope.h"

namespace engine {

ENGINE_COMPONENT(RopeCursor)

void RopeCursor::Fields(FieldVisitor& f) {
    f("m_CursorMu", m_CursorMu);
    f("m_Direction", m_Direction);
}

void RopeCursor::SetCursorMu(float mu) { m_CursorMu = std::isfinite(mu) ? std::clamp(mu, 0.f, 1.f) : 0.f; }

void RopeCursor::ChangeLength(float length) {
    Rope* rope = GetComponent<Rope>();
    if (!rope) return;
    const int links = std::max(1, rope->elementCount());
    int particle = static_cast<int>(std::lround(std::clamp(m_CursorMu, 0.f, 1.f) * static_cast<float>(links)));
    // The rope grows after its cursor particle: facing the first end means one particle earlier.
    if (!m_Direction) --particle;
    // With 8 links a mu of 1 rounds to particle 8, which starts no link, so it becomes 7.
    rope->ChangeLength(length, std::clamp(particle, 0, links - 1));
}

}  // namespace engine
