// Frames with delayed destructions pending allocate nothing, and each object still goes at its
// own time, in the order it was given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {
std::vector<std::string> g_destroyed;

struct DestroyProbe : Component {
    void OnDestroy() override { g_destroyed.push_back(gameObject()->name); }
};
}  // namespace

TEST(DestroyQueueAllocationTest, PendingDelayedDestroysCostNoAllocationAndGoInTurn) {
    if (!allocation_counter::kCounting)
        GTEST_SKIP() << "allocation counting is off under the address sanitizer";
    Log::SetLevel(LogLevel::Off);
    g_destroyed.clear();
    Runtime rt;
    const float delays[] = {0.5f, 0.2f, 0.5f, 1.f, 0.3f};
    for (size_t i = 0; i < std::size(delays); ++i) {
        GameObject* go = GameObject::Create("Object" + std::to_string(i));
        go->AddComponent<DestroyProbe>();
        Destroy(go, delays[i]);
    }
    rt.Frame(1.f / 60.f);  // the queue's buffers take their size
    const allocation_counter::Scope scope;
    for (int frame = 0; frame < 6; ++frame) rt.Frame(1.f / 60.f);  // 0.12 s: nothing due yet
    EXPECT_EQ(scope.count(), 0);
    EXPECT_TRUE(g_destroyed.empty());
    for (int frame = 0; frame < 60; ++frame) rt.Frame(1.f / 60.f);
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"Object1", "Object4", "Object0", "Object2", "Object3"}));
}
