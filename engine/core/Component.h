#pragma once
// A behaviour attached to a GameObject. Every hook is empty by default; the engine calls them in
// the order Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class FieldVisitor;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    const std::string& name() const;
    // The registered type name ("HoopV2"), as written in content files.
    std::string TypeName() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Contacts (raised by the physics world after its step).
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // Whether its type overrides the contact hook `hook` (ContactHookBits): the world calls no other.
    bool HearsContact(uint8_t hook) const { return (m_contactHooks & hook) != 0; }

    // False for a final type with no FixedUpdate, Update, LateUpdate or application hooks (a
    // Transform, a mesh renderer, a UI rect): it stays off the frame's update list.
    virtual bool HasFrameHooks() const { return true; }
    // A new component of type T that joins only the passes of the frame hooks T overrides.
    template <class T>
    static std::unique_ptr<Component> Create() {
        auto c = std::make_unique<T>();
        c->m_frameHooks = FrameHooksOf<T>();
        c->m_contactHooks = ContactHooksOf<T>();
        return c;
    }

    // Editor-set fields: read from and written to content, copied on instantiate.
    virtual void Fields(FieldVisitor&) {}

    // True for a type whose destroyed instances may come back from a template pool (see
    // TemplatePool): every state it keeps besides its Fields() is reset by Recycle(), and its
    // OnDisable/OnDestroy leave nothing registered that Awake/OnEnable would not set up again.
    virtual bool Recyclable() const { return false; }
    // A kept instance starts a new life: back to the state of a newly made one, except for the
    // fields, which the pool puts back afterwards. Storage may be kept (cleared, not freed).
    virtual void Recycle() {}

    // Timed routines hosted by this component; they stop when its object is deactivated or destroyed.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    bool CompareTag(const std::string& tag) const;

private:
    friend class GameObject;
    friend class Runtime;
    friend class TemplateBuilder;
    friend class TemplatePool;
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableCalled = false;
    bool m_startQueued = false;
    uint8_t m_frameHooks = ALL_FRAME_HOOKS;  // the passes it joins (FrameHookBits)
    uint8_t m_contactHooks = ALL_CONTACT_HOOKS;  // the contact hooks its type overrides
    size_t m_slot = SIZE_MAX;                // index in the runtime's list of behaviours
    size_t m_hookSlots[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};  // in each hook's pass
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
inline Transform* Component::transform() const {
    return m_gameObject ? m_gameObject->transform() : nullptr;
}
template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_gameObject->GetComponentInParent<T>();
}
}  // namespace engine
