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
using FrameHook = void (Component::*)();
using TriggerHook = void (Component::*)(Collider&);
using CollisionHook = void (Component::*)(const Collision&);
}  // namespace detail

// `bit` unless T's hook `name` is Component's own. A hook T or a base between declares, one it
// hides behind an overload or makes private, counts as overridden: such a type is always called.
#define ENGINE_HOOK_BIT(name, type, bit) \
    (requires { requires std::is_same_v<decltype(&T::name), detail::type>; } ? 0 : (bit))

template <class T>
constexpr uint8_t FrameHooksOf() {
    return static_cast<uint8_t>(ENGINE_HOOK_BIT(FixedUpdate, FrameHook, FIXED_UPDATE_HOOK) |
                                ENGINE_HOOK_BIT(Update, FrameHook, UPDATE_HOOK) |
                                ENGINE_HOOK_BIT(LateUpdate, FrameHook, LATE_UPDATE_HOOK));
}

template <class T>
constexpr uint8_t ContactHooksOf() {
    return static_cast<uint8_t>(ENGINE_HOOK_BIT(OnTriggerEnter, TriggerHook, TRIGGER_ENTER_HOOK) |
                                ENGINE_HOOK_BIT(OnTriggerStay, TriggerHook, TRIGGER_STAY_HOOK) |
                                ENGINE_HOOK_BIT(OnTriggerExit, TriggerHook, TRIGGER_EXIT_HOOK) |
                                ENGINE_HOOK_BIT(OnCollisionEnter, CollisionHook, COLLISION_ENTER_HOOK) |
                                ENGINE_HOOK_BIT(OnCollisionStay, CollisionHook, COLLISION_STAY_HOOK) |
                                ENGINE_HOOK_BIT(OnCollisionExit, CollisionHook, COLLISION_EXIT_HOOK));
}

#undef ENGINE_HOOK_BIT

}  // namespace engine
