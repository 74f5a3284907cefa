// Queries, followers and mesh rebuilds run every frame: once warmed up they must not allocate.
#include <cstdlib>
#include <new>

#include "SplineFixture.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePathMesh.h"

namespace {
bool g_counting = false;
size_t g_allocations = 0;
}  // namespace

// Every allocation of the program goes through here; the others forward to these two.
// (GCC cannot see that the replaced new and delete pair up, and warns.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

using namespace engine;
using namespace splinetest;

TEST_F(SplineTest, MovingSplineFollowerAndMeshDoNotAllocateOnceWarm) {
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
        s->Project({1, 2, static_cast<float>(i % 20)}, nearest);
        s->Travel(0.2, 3.f);
        rt.Frame(1.f / 60);
    };
    for (int i = 0; i < 10; ++i) frame(i);
    g_counting = true;
    for (int i = 10; i < 40; ++i) frame(i);
    g_counting = false;
    EXPECT_EQ(g_allocations, 0u);
    EXPECT_GT(mesh->version(), 30u);  // the mesh really was rebuilt every frame
}
