#pragma once
// Which of the three frame hooks (FixedUpdate, Update, LateUpdate) a component type overrides,
// worked out when the type is compiled. A hook a type inherits unchanged from Component is empty,
// so the runtime keeps the type off that hook's pass: a frame calls only what does something.
#include <cstdint>
#include <type_traits>

namespace engine {

class Collider;
class Collision;
class Component;

enum FrameHookBits : uint8_t {
    FIXED_UPDATE_HOOK = 1,
    UPDATE_HOOK = 2,
    LATE_UPDATE_HOOK = 4,
    ALL_FRAME_HOOKS = FIXED_UPDATE_HOOK | UPDATE_HOOK | LATE_UPDATE_HOOK,
};

namespace detail {
// True only when T's hook is Component's own. A hook T or a base between declares, one it
// hides behind an overload or makes private, counts as overridden: such a type is always called.
using Hook = void (Component::*)();
template <class T>
concept InheritsFixedUpdate = requires { requires std::is_same_v<decltype(&T::FixedUpdate), Hook>; };
template <class T>
concept InheritsUpdate = requires { requires std::is_same_v<decltype(&T::Update), Hook>; };
template <class T>
concept InheritsLateUpdate = requires { requires std::is_same_v<decltype(&T::LateUpdate), Hook>; };
}  // namespace detail

template <class T>
constexpr uint8_t FrameHooksOf() {
    return static_cast<uint8_t>((detail::InheritsFixedUpdate<T> ? 0 : FIXED_UPDATE_HOOK) |
                                (detail::InheritsUpdate<T> ? 0 : UPDATE_HOOK) |
                                (detail::InheritsLateUpdate<T> ? 0 : LATE_UPDATE_HOOK));
}

// The same for the six contact hooks the physics world raises after its step.
enum ContactHookBits : uint8_t {
    TRIGGER_ENTER_HOOK = 1,
    TRIGGER_STAY_HOOK = 2,
    TRIGGER_EXIT_HOOK = 4,
    COLLISION_ENTER_HOOK = 8,
    COLLISION_STAY_HOOK = 16,
    COLLISION_EXIT_HOOK = 32,
    ALL_CONTACT_HOOKS = 63,
};

namespace detail {
using TriggerHook = void (Component::*)(Collider&);
using CollisionHook = void (Component::*)(const Collision&);
template <class T>
concept InheritsTriggerEnter = requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook>; };
template <class T>
concept InheritsTriggerStay = requires { requires std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook>; };
template <class T>
concept InheritsTriggerExit = requires { requires std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>; };
template <class T>
concept InheritsCollisionEnter =
    requires { requires std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook>; };
template <class T>
concept InheritsCollisionStay = requires { requires std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook>; };
template <class T>
concept InheritsCollisionExit = requires { requires std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook>; };
}  // namespace detail

template <class T>
constexpr uint8_t ContactHooksOf() {
    return static_cast<uint8_t>((detail::InheritsTriggerEnter<T> ? 0 : TRIGGER_ENTER_HOOK) |
                                (detail::InheritsTriggerStay<T> ? 0 : TRIGGER_STAY_HOOK) |
                                (detail::InheritsTriggerExit<T> ? 0 : TRIGGER_EXIT_HOOK) |
                                (detail::InheritsCollisionEnter<T> ? 0 : COLLISION_ENTER_HOOK) |
                                (detail::InheritsCollisionStay<T> ? 0 : COLLISION_STAY_HOOK) |
                                (detail::InheritsCollisionExit<T> ? 0 : COLLISION_EXIT_HOOK));
}

}  // namespace engine
