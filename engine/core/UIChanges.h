#pragma once
// A count that grows whenever something the UI's layout and hit areas depend on changes outside
// the object tree (which GameObject::HierarchyVersion covers): a rect, a layout group or slider
// setting, a canvas setting, whether a group or graphic catches touches, or the pose of a UI
// object's Transform. The UI keeps its last layout's hit areas while it has not grown.
// Each change also stamps the count's new value on the changed object and every object above it
// (GameObject::uiStamp, along with changes to the tree's shape), so a layout can tell which
// canvases and subtrees changed since it last placed them.
#include <cstdint>

namespace engine {

class Component;
class GameObject;

inline uint64_t g_uiChanges = 0;

inline uint64_t UIChangeCount() {
    return g_uiChanges;
}
// A change on an object (null: one in no tree, only counted) or on a component's object.
void NoteUIChange(GameObject* changed);
void NoteUIChange(const Component* changed);

}  // namespace engine
