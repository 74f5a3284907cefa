#include "engine/physics/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

namespace engine::BulletHeap {

namespace {

// Size classes are powers of two from 32 bytes to 256 KiB, the header included.
constexpr int SMALLEST_SHIFT = 5;
constexpr int LARGEST_SHIFT = 18;
constexpr int CLASSES = LARGEST_SHIFT - SMALLEST_SHIFT + 1;
constexpr uint32_t LARGE = UINT32_MAX;

// Just before every block handed to Bullet: what to give back and to which class.
struct alignas(16) Header {
    void* base;      // what operator new returned
    uint32_t klass;  // LARGE: straight back to the heap
};

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex lock;
    FreeBlock* kept[CLASSES] = {};
};

Pool& ThePool() {
    // Never destroyed: Bullet objects owned by statics may be freed after every destructor ran.
    alignas(Pool) static unsigned char storage[sizeof(Pool)];
    static Pool* pool = new (storage) Pool;
    return *pool;
}

int ClassOf(size_t bytes) {
    const int shift = std::bit_width(bytes - 1);  // the smallest power of two holding `bytes`
    return shift < SMALLEST_SHIFT ? 0 : shift - SMALLEST_SHIFT;
}

void* Allocate(size_t size, int alignment) {
    const size_t align = std::max<size_t>(static_cast<size_t>(alignment), alignof(Header));
    // Room for the header in front and for moving the block up to its alignment.
    const size_t bytes = size + sizeof(Header) + (align - alignof(Header));
    const int klass = bytes <= (size_t{1} << LARGEST_SHIFT) ? ClassOf(bytes) : -1;
    void* base = nullptr;
    if (klass >= 0) {
        Pool& pool = ThePool();
        std::lock_guard guard(pool.lock);
        if (FreeBlock* block = pool.kept[klass]) {
            pool.kept[klass] = block->next;
            base = block;
        }
    }
    if (!base) base = ::operator new(klass >= 0 ? size_t{1} << (klass + SMALLEST_SHIFT) : bytes);
    const uintptr_t first = reinterpret_cast<uintptr_t>(base) + sizeof(Header);
    auto* user = reinterpret_cast<unsigned char*>((first + align - 1) & ~(uintptr_t{align} - 1));
    auto* header = reinterpret_cast<Header*>(user - sizeof(Header));
    header->base = base;
    header->klass = klass >= 0 ? static_cast<uint32_t>(klass) : LARGE;
    return user;
}

void Free(void* ptr) {
    if (!ptr) return;
    const Header* header = reinterpret_cast<const Header*>(static_cast<unsigned char*>(ptr) - sizeof(Header));
    void* base = header->base;
    const uint32_t klass = header->klass;
    if (klass == LARGE) {
        ::operator delete(base);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    auto* block = static_cast<FreeBlock*>(base);
    block->next = pool.kept[klass];
    pool.kept[klass] = block;
}

// Before main, so no Bullet block is ever made by one allocator and freed by the other. Under
// the address sanitizer Bullet keeps its own allocator, so a block used after it was freed is
// still caught there.
const bool installed = [] {
#ifdef __SANITIZE_ADDRESS__
    return false;
#else
    btAlignedAllocSetCustomAligned(&Allocate, &Free);
    return true;
#endif
}();

}  // namespace

bool Installed() {
    return installed;
}

}  // namespace engine::BulletHeap
