// Bullet's block pool: what Bullet asks for is aligned as asked and writable to its full size,
// a freed block serves the next request of its size class, and blocks too large for any class
// still come and go.
#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstring>

#include "engine/physics/BulletHeap.h"

TEST(BulletHeap, BlocksAreAlignedReusedByClassAndLargeOnesPassThrough) {
    if (!engine::BulletHeap::Installed()) GTEST_SKIP() << "Bullet keeps its own allocator here";
    struct Ask {
        size_t size;
        int alignment;
    };
    const Ask asks[] = {{1, 16}, {24, 16}, {100, 16}, {100, 64}, {4000, 16}, {300000, 16}, {2000000, 128}};
    for (const Ask& a : asks) {
        SCOPED_TRACE(a.size);
        void* p = btAlignedAlloc(a.size, a.alignment);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % static_cast<uintptr_t>(a.alignment), 0u);
        std::memset(p, 0xab, a.size);
        btAlignedFree(p);
        if (a.size < 100000) {
            // The same class, a little smaller: the block just freed comes back.
            void* again = btAlignedAlloc(a.size - a.size / 8, a.alignment);
            EXPECT_EQ(again, p);
            btAlignedFree(again);
        }
    }
    btAlignedFree(nullptr);
}
