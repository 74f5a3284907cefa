#pragma once
// A count that grows whenever something the UI's layout and hit areas depend on changes outside
// the object tree (which GameObject::HierarchyVersion covers): a rect, a layout group or slider
// setting, a canvas setting, whether a group or graphic catches touches, or the pose of a UI
// object's Transform. The UI keeps its last layout's hit areas while it has not grown.
#include <cstdint>

namespace engine {

inline uint64_t g_uiChanges = 0;

inline uint64_t UIChangeCount() {
    return g_uiChanges;
}
inline void NoteUIChange() {
    ++g_uiChanges;
}

}  // namespace engine
