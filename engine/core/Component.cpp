/*
 * Connects a component to its object and to the runtime. Enabling and destruction mark the
 * hierarchy as changed and then tell the runtime, if one exists; coroutine calls are handed to the
 * runtime with this component as their host.
 */
#include "engine/core/Component.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void NoteUIChange(const Component* changed) {
    NoteUIChange(changed ? changed->gameObject() : nullptr);
}

Component::~Component() {
    // An object being destroyed left its tree as a whole (stamped there); a component removed
    // alone changes its object's shape.
    if (m_gameObject && !m_gameObject->IsDestroying())
        m_gameObject->NoteShapeChange();
    else
        GameObject::HierarchyChanged();
    if (Runtime* rt = Runtime::Current()) rt->Unregister(this);
}


const std::string& Component::name() const { return m_gameObject->name; }

// typeid on the dereferenced object yields the most derived type, so subclasses need no override.
std::string Component::TypeName() const { return TypeRegistry::Get().NameOf(typeid(*this)); }

void Component::SetEnabled(bool enabled) {
    // Setting the same value again stops here, so the runtime hears only of real changes.
    if (m_enabled == enabled) return;
    // Stored before the notifications, so code they run already sees the new value.
    m_enabled = enabled;
    if (m_gameObject)
        m_gameObject->NoteShapeChange();
    else
        GameObject::HierarchyChanged();
    if (Runtime* rt = Runtime::Current()) rt->ComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return m_enabled && m_gameObject && m_gameObject->activeInHierarchy(); }

RoutineId Component::StartCoroutine(Routine routine) { return Runtime::Get().StartRoutine(this, std::move(routine)); }

void Component::StopCoroutine(RoutineId id) {
    // A zero id counts as no routine and returns without asking for the runtime.
    if (id) Runtime::Get().StopRoutine(id);
}

void Component::StopAllCoroutines() { Runtime::Get().StopRoutinesOf(this); }

bool Component::CompareTag(const std::string& tag) const { return m_gameObject->tag == tag; }

}  // namespace engine
