#pragma once
// The rope's projection passes: each pass pulls every stretched link back to its rest length in
// chain order, then pushes the free particles out of the colliders. Run staggered so that the
// processor overlaps the passes' square roots and divisions, with the very results of running
// the passes one after another.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/rope/RopeElement.h"

namespace engine {

// Pulls a stretched link back towards its rest length, the move split by inverse mass; a slack
// link never pushes.
inline void ProjectLink(Vec3& p1, Vec3& p2, float w1, float w2, float restLength) {
    if (w1 + w2 <= 0.f) return;
    const Vec3 d = p2 - p1;
    const float len2 = glm::dot(d, d);
    if (len2 <= restLength * restLength || len2 < 1e-18f) return;
    const float len = std::sqrt(len2);
    const Vec3 corr = d * ((len - restLength) / (len * (w1 + w2)));
    if (w1 == 1.f && w2 == 1.f) {
        // Both ends free, as along the whole rope but its pinned ends: a product by 1 is the
        // value itself, so the step waits for one operation less.
        p1 += corr;
        p2 -= corr;
        return;
    }
    p1 += corr * w1;
    p2 -= corr * w2;
}

// `passes` passes over a chain whose link i joins particles i and i + 1 (`positions` holds one
// more particle than there are links). `collide(p)` pushes one particle out of the colliders; it
// is asked for every particle of inverse mass above 0 after each pass when `collides`.
//
// Pass k + 1 reaches link j once pass k is done with link j + 1, the last step of pass k to move
// the two particles link j reads; a particle is done for pass k once link j (its last mover in
// that pass) is. So pass k solves link t - 2k at tick t: the links solved at one tick are at
// least two apart and share no particle, and every link and every collision reads exactly the
// values it would read with the passes run one by one.
template <class Collide>
void ProjectChain(Vec3* positions, const float* inverseMass, const RopeElement* elements, int links,
                  int passes, bool collides, Collide&& collide) {
    if (links <= 0 || passes <= 0) return;
    const int ticks = links + 2 * (passes - 1);
    for (int t = 0; t < ticks; ++t) {
        const int firstPass = std::max(0, (t - links + 2) / 2);
        const int lastPass = std::min(passes - 1, t / 2);
        for (int k = firstPass; k <= lastPass; ++k) {
            const int j = t - 2 * k;
            const RopeElement& e = elements[j];
            if (!e.torn)
                ProjectLink(positions[j], positions[j + 1], inverseMass[j], inverseMass[j + 1], e.restLength);
            if (!collides) continue;
            if (inverseMass[j] > 0.f) collide(positions[j]);
            if (j == links - 1 && inverseMass[links] > 0.f) collide(positions[links]);
        }
    }
}

}  // namespace engine
