#pragma once
// The sure cases of a sphere overlap, decided without Bullet's narrow phase: a sphere that lies
// clear of a shape by more than a safety band misses it, one that reaches into it by more than
// the band touches it, and only the thin shell between is left to Bullet. The band is far wider
// than the error of Bullet's distances (its convex tests measure between the shapes' cores less
// their margins, its mesh test from the sphere's centre to each triangle), so a sure answer is
// the one Bullet gives. Internal to the physics module.
#include <vector>

#include <LinearMath/btTransform.h>

#include "engine/physics/LayerMask.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Collider;

enum class SphereMeets { No, Yes, Ask };

// Half the width of the shell left to Bullet around the distance `reach` at which a sphere starts
// to touch (its radius plus the shape's margin or radius).
btScalar SphereSureBand(btScalar reach);

// The sphere at `center` (world) against one shape at `pose`. A mesh is asked triangle by
// triangle; a hull or anything else is only ever a sure miss, when clear of its bounds.
SphereMeets SphereMeetsShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& center,
                             btScalar radius);

// The same for a collision object: on Yes the colliders it touches that `mask` holds are added to
// `out`, as Bullet's contact test would name them; Ask leaves `out` as it was and the object to
// Bullet. A compound is sure only when each of its children is.
SphereMeets SphereMeetsObject(const btCollisionObject& o, const btVector3& center, btScalar radius, LayerMask mask,
                              std::vector<Collider*>& out);

}  // namespace engine
