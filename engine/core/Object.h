#pragma once
// Base of everything in a scene (objects and components), and the weak handle Ref<T> that reads as
// null once its target is gone. Never keep a raw pointer to another object across frames.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/TypeTag.h"

namespace engine {

class Object;

// Shared between an object and every Ref to it; the object clears it when it dies. A pooled
// object that goes back to its pool counts a new generation: Refs taken in an earlier life of the
// same memory read as null, as they would for a deleted object.
struct ControlBlock {
    Object* object = nullptr;
    uint32_t generation = 0;
};

class Object : public TypeTagged {
public:
    Object();
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ControlBlock>& Block() const { return m_block; }
    // A unique, increasing id; creation order, stable within a run.
    uint64_t InstanceId() const { return m_id; }
    // True once Destroy() was called (the object may live until the end of the frame).
    bool IsDestroying() const { return m_destroying; }

private:
    friend class Runtime;
    friend class TemplatePool;
    // Ends this life for every Ref held to it (the object stays, retired in a pool).
    void Retire() { ++m_block->generation; }
    // Starts a new life: a fresh id, as a newly made object would get at this moment.
    void Renew();
    std::shared_ptr<ControlBlock> m_block;
    uint64_t m_id;
    bool m_destroying = false;
};

// Weak reference: Get() is null once the target object has been deleted.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* target) {
        if (!target) {
            m_block.reset();
            m_ptr = nullptr;
            return;
        }
        m_ptr = target;
        m_block = AsObject(target)->Block();
        m_generation = m_block->generation;
    }

    T* Get() const {
        return (m_block && m_block->object && m_block->generation == m_generation) ? m_ptr : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }

private:
    static Object* AsObject(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return target;
        } else {
            return dynamic_cast<Object*>(target);
        }
    }
    std::shared_ptr<ControlBlock> m_block;
    T* m_ptr = nullptr;
    uint32_t m_generation = 0;
};

// True when the handle's target is alive (the game's "is present" test).
template <class T>
bool Alive(const Ref<T>& r) {
    return r.Get() != nullptr;
}

}  // namespace engine
