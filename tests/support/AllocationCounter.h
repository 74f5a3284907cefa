#pragma once
// Counts heap allocations for the tests that hold the frame loop to "a steady frame allocates
// nothing". Include it in exactly one source file of a test program: it replaces that program's
// global operator new and delete (other files of the same program that read the count define
// ALLOCATION_COUNTER_READ_ONLY first). Not under AddressSanitizer, which brings its own allocator;
// the tests skip there (`allocation_counter::kCounting`). Bullet's memory comes from the
// engine's pool (engine/physics/BulletHeap.h), which takes new blocks with operator new: what
// Bullet needs beyond the blocks it gave back is counted here too.
#include <atomic>
#include <cstdlib>
#include <new>

namespace allocation_counter {

#ifdef __SANITIZE_ADDRESS__
inline constexpr bool kCounting = false;
#else
inline constexpr bool kCounting = true;
#endif

inline std::atomic<long> allocations{0};
// While set, allocations are not counted (a harness's own work inside a counted frame).
inline std::atomic<bool> paused{false};

inline void Count() {
    if (!paused.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}

// Allocations made since it was made.
class Scope {
public:
    Scope() : m_start(allocations.load()) {}
    long count() const { return allocations.load() - m_start; }

private:
    long m_start;
};

}  // namespace allocation_counter

#if !defined(__SANITIZE_ADDRESS__) && !defined(ALLOCATION_COUNTER_READ_ONLY)
void* operator new(std::size_t n) {
    allocation_counter::Count();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif
