#pragma once
// Every live instance of a drawable component type, in creation order, so the renderer finds
// them without walking the scenes. Components add themselves on construction and leave on
// destruction; the renderer still checks isActiveAndEnabled() each frame.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class InstanceList {
public:
    static std::vector<T*>& All() {
        static std::vector<T*> all;
        return all;
    }
    static void Add(T* t) { All().push_back(t); }
    static void Remove(T* t) {
        auto& all = All();
        auto it = std::find(all.begin(), all.end(), t);
        if (it != all.end()) all.erase(it);
    }
};

}  // namespace engine
