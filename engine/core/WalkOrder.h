#pragma once
// The order of a walk over every object (Runtime::ForEachObject with inactive objects: the loaded
// scenes in order, then the persistent one; each tree depth first, an object before its
// children; an object's components in order). Lets a look that keeps a list of its own
// components (every live button, every canvas) put them in the order a walk would find them,
// without the walk and without allocating.
#include <cstddef>
#include <utility>

namespace engine {

class Component;

// True when the component's object is in a scene of the current runtime (not a template's
// object or a kept pool instance), so a walk reaches it.
bool InWalk(const Component& c);
// True when a walk reaches a before b (both InWalk).
bool WalkOrderLess(const Component& a, const Component& b);
// Where a walk reaches the tree a component is in: its scene's place, then its root's place
// among that scene's roots ({SIZE_MAX, SIZE_MAX} when not InWalk). Components in trees at
// different places are in this order; a sort of many may work it out once for each.
std::pair<size_t, size_t> WalkTreePlace(const Component& c);

}  // namespace engine
