// Queries, followers and mesh rebuilds run every frame: once warmed up they must not allocate.
#include "SplineFixture.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePathMesh.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;
using namespace splinetest;

TEST_F(SplineTest, MovingSplineFollowerAndMeshDoNotAllocateOnceWarm) {
    if (!allocation_counter::kCounting) GTEST_SKIP() << "allocation counting needs the plain allocator";
    SplineComputer* s = MakeSpline({{0, 0, 0}, {3, 0, 5}, {0, 1, 10}, {-2, 1, 15}, {0, 0, 20}});
    auto* follower = GameObject::Create("rider")->AddComponent<SplineFollower>();
    follower->SetSpline(s);
    follower->SetWrapMode(SplineWrapMode::PingPong);
    follower->SetFollowSpeed(30.f);
    auto* mesh = GameObject::Create("mesh")->AddComponent<SplinePathMesh>();
    mesh->SetSpline(s);
    mesh->settings().shape = PathMeshShape::Tube;
    mesh->SetAutoUpdate(true);

    auto frame = [&](int i) {
        s->transform()->SetPosition({0.1f * static_cast<float>(i), 0, 0});  // forces rebuilds
        SplineSample nearest;
        // The z of the queried point cycles through 0 to 19 beside a curve that spans z 0 to 20,
        // so the searches land on different stretches instead of repeating one answer.
        s->Project({1, 2, static_cast<float>(i % 20)}, nearest);
        s->Travel(0.2, 3.f);
        rt.Frame(1.f / 60);
    };
    for (int i = 0; i < 10; ++i) frame(i);
    // Buffers may still grow during the ten frames above. The scope starts after them, so its
    // count covers just the next thirty frames, and a single allocation in any of them fails the
    // test.
    const allocation_counter::Scope steady;
    for (int i = 10; i < 40; ++i) frame(i);
    EXPECT_EQ(steady.count(), 0);
    EXPECT_GT(mesh->version(), 30u);  // the mesh really was rebuilt every frame
}
