#pragma once
// Which of the three frame hooks (FixedUpdate, Update, LateUpdate) a component type overrides,
// worked out when the type is compiled. A hook a type inherits unchanged from Component is empty,
// so the runtime keeps the type off that hook's pass: a frame calls only what does something.
#include <cstdint>
#include <type_traits>

namespace engine {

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

}  // namespace engine
