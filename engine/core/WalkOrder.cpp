#include "engine/core/WalkOrder.h"

#include <cstddef>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
template <class List, class Item>
size_t IndexIn(const List& list, const Item* item) {
    size_t i = 0;
    while (i < list.size() && list[i].get() != item) ++i;
    return i;
}

const GameObject* RootOf(const GameObject* go) {
    while (go->parent()) go = go->parent();
    return go;
}

size_t Depth(const GameObject* go) {
    size_t depth = 0;
    for (; go->parent(); go = go->parent()) ++depth;
    return depth;
}

// The place of a root in the walk: its scene's place (the persistent scene last), then its own
// among that scene's roots; {SIZE_MAX, SIZE_MAX} when it is in none of them.
std::pair<size_t, size_t> RootPlace(const GameObject* root) {
    Runtime* rt = Runtime::Current();
    if (!rt) return {SIZE_MAX, SIZE_MAX};
    size_t scene = 0;
    for (const auto& s : rt->loadedScenes()) {
        if (const size_t at = IndexIn(s->roots(), root); at < s->roots().size()) return {scene, at};
        ++scene;
    }
    const Scene& persistent = rt->persistentScene();
    if (const size_t at = IndexIn(persistent.roots(), root); at < persistent.roots().size())
        return {scene, at};
    return {SIZE_MAX, SIZE_MAX};
}
}  // namespace

bool InWalk(const Component& c) {
    return WalkTreePlace(c).first != SIZE_MAX;
}

std::pair<size_t, size_t> WalkTreePlace(const Component& c) {
    return c.gameObject() ? RootPlace(RootOf(c.gameObject())) : std::pair(SIZE_MAX, SIZE_MAX);
}

bool WalkOrderLess(const Component& a, const Component& b) {
    const GameObject* x = a.gameObject();
    const GameObject* y = b.gameObject();
    if (x == y) return IndexIn(x->components(), &a) < IndexIn(x->components(), &b);
    // Up to the same depth: an object comes before everything under it.
    size_t dx = Depth(x), dy = Depth(y);
    for (; dx > dy; --dx) x = x->parent();
    for (; dy > dx; --dy) y = y->parent();
    if (x == y) return a.gameObject() == x;
    // Then up to the children of one parent, or to two roots.
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    if (const GameObject* parent = x->parent())
        return IndexIn(parent->children(), x) < IndexIn(parent->children(), y);
    return RootPlace(x) < RootPlace(y);
}

}  // namespace engine
