#pragma once
// A listener: a target object and one of its methods, a plain function, or any callable. Two
// callbacks made separately for the same target and method compare equal, so a component can
// unsubscribe by passing a freshly made callback for the same handler. A callback whose target
// (or owner) is an engine object that has since been deleted does nothing when called.
#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Object.h"

namespace Vexlo::Tech {

template <class... Args>
class Callback {
public:
    Callback() = default;

    // A method of `target` (the method may be declared in a base class of the target's class).
    template <class T, class U>
    requires std::is_base_of_v<U, T> Callback(T* target, void (U::*method)(Args...)) {
        using Method = void (U::*)(Args...);
        static_assert(sizeof(Method) <= sizeof(m_method), "method pointer larger than expected");
        if (!target || !method) return;
        m_target = static_cast<U*>(target);
        std::memcpy(m_method.data(), &method, sizeof(Method));
        m_identity = &typeid(Method);
        // One thunk per declaring class, so the target's own class does not change equality.
        m_thunk = &CallMethod<U>;
        Guard(target);
    }

    // A plain function (or a lambda without captures): equal to another for the same function.
    Callback(void (*fn)(Args...)) { SetFunction(fn); }

    // Any callable. Unless it is a lambda without captures, it never compares equal to another.
    template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Callback>)
        Callback(F&& fn) {
        if constexpr (std::is_convertible_v<std::decay_t<F>, void (*)(Args...)>) {
            SetFunction(static_cast<void (*)(Args...)>(fn));
        } else {
            m_function = std::forward<F>(fn);
        }
    }

    // Any callable that runs only while `owner` is alive.
    template <class F>
    requires std::is_invocable_v<F&, Args...> Callback(const engine::Object* owner, F&& fn)
        : m_function(std::forward<F>(fn)) {
        Guard(owner);
    }

    explicit operator bool() const { return m_thunk != nullptr || static_cast<bool>(m_function); }

    // False once the target or owner it was made with has been deleted.
    bool IsAlive() const { return !m_guarded || m_guard.Get() != nullptr; }

    void operator()(Args... args) const {
        if (!IsAlive()) return;
        if (m_thunk) {
            m_thunk(*this, std::forward<Args>(args)...);
        } else if (m_function) {
            m_function(std::forward<Args>(args)...);
        }
    }

    bool operator==(const Callback& o) const {
        return m_thunk != nullptr && m_identity == o.m_identity && m_target == o.m_target &&
               m_thunk == o.m_thunk && m_method == o.m_method;
    }

private:
    template <class U>
    static void CallMethod(const Callback& self, Args... args) {
        using Method = void (U::*)(Args...);
        Method m;
        std::memcpy(&m, self.m_method.data(), sizeof(Method));
        (static_cast<U*>(self.m_target)->*m)(std::forward<Args>(args)...);
    }
    void SetFunction(void (*fn)(Args...)) {
        if (!fn) return;
        m_target = reinterpret_cast<void*>(fn);
        m_identity = &typeid(fn);
        m_thunk = [](const Callback& self, Args... args) {
            reinterpret_cast<void (*)(Args...)>(self.m_target)(std::forward<Args>(args)...);
        };
    }
    template <class T>
    void Guard(const T* target) {
        if constexpr (std::is_polymorphic_v<T>) {
            if (auto* object = dynamic_cast<const engine::Object*>(target)) {
                m_guard.Reset(const_cast<engine::Object*>(object));
                m_guarded = true;
            }
        }
    }

    using Thunk = void (*)(const Callback&, Args...);
    void* m_target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> m_method{};
    const std::type_info* m_identity = nullptr;
    Thunk m_thunk = nullptr;
    std::function<void(Args...)> m_function;
    engine::Ref<engine::Object> m_guard;
    bool m_guarded = false;
};

}  // namespace Vexlo::Tech
