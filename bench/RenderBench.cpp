// Frame cost of the renderer on a race-level-like scene: ~300 mesh renderers, 6 ropes,
// 3 particle systems and a few labels. BM_RenderFrameCpu measures the game-side work only
// (culling, sorting, building the dynamic geometry); BM_RenderFrameGl adds the GL submission and
// the driver on whatever context the machine offers (llvmpipe without a GPU).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

// What the frame loops need from the built scene. The pointers own nothing, so they must not be
// used after the runtime that holds the objects is gone.
struct RaceScene {
    Camera* camera = nullptr;
    std::vector<LineRenderer*> ropes;
};

// Builds 30 track pieces with 9 obstacles each, 300 mesh renderers in all. Nothing here is random,
// so both benchmarks draw the same layout. A Runtime has to exist first.
RaceScene BuildRaceScene() {
    RaceScene s;
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(Vec3(0, 6, -10));
    cam->transform()->LookAt(Vec3(0, 1, 6));
    s.camera = cam->AddComponent<Camera>();

    const char* shapes[] = {"box", "roundedBox", "cylinder", "sphere", "cone", "torus", "capsule"};
    std::vector<std::shared_ptr<Material>> materials;
    // Materials 0 to 8 are lit and opaque; 9 is transparent with alpha 0.4. Red rises as blue
    // falls: i = 3 gives (0.3, 0.6, 0.7).
    for (int i = 0; i < 10; ++i) {
        auto m = std::make_shared<Material>(i == 9 ? ShaderKind::Transparent : ShaderKind::Lit);
        m->SetColor("_Color", Vec4(0.1f * static_cast<float>(i), 0.6f, 1.f - 0.1f * static_cast<float>(i),
                                   i == 9 ? 0.4f : 1.f));
        materials.push_back(m);
    }
    // Track segments with obstacles on them, some as children, spread far ahead (many culled).
    for (int seg = 0; seg < 30; ++seg) {
        auto* track = GameObject::Create("track");
        track->transform()->SetPosition(
            Vec3(0, -0.5f, static_cast<float>(seg - 10) * 10.f));  // a third already passed
        // The length of 10 equals the spacing between segments, so the track has no gaps.
        track->transform()->SetLocalScale(Vec3(7, 1, 10));
        auto* tr = track->AddComponent<MeshRenderer>();
        tr->SetMesh("box");
        tr->SetSharedMaterial(materials[0]);
        for (int k = 0; k < 9; ++k) {
            auto* go = GameObject::Create("obstacle");
            // The first three obstacles of each segment are children, so the scene also has
            // transforms under a scaled parent. The position is set after parenting, so that it is
            // applied with the parent in place.
            if (k < 3) go->transform()->SetParent(track->transform(), false);
            go->transform()->SetPosition(Vec3(std::sin(static_cast<float>(seg * 9 + k)) * 3.f, 0.6f,
                                              static_cast<float>(seg - 10) * 10.f + static_cast<float>(k)));
            auto* r = go->AddComponent<MeshRenderer>();
            r->SetMesh(shapes[(seg + k) % 7]);
            // Material 0 is left to the track. Over k = 0 to 8 the index takes each value from 1
            // to 9 once, so every segment has exactly one transparent obstacle, 30 in the scene.
            r->SetSharedMaterial(materials[static_cast<size_t>(1 + (seg + k) % 9)]);
        }
    }
    for (int i = 0; i < 6; ++i) {
        auto* rope = GameObject::Create("rope")->AddComponent<LineRenderer>();
        // Must match the 24 points MoveRopes writes and its divisor of 23.
        rope->SetPositionCount(24);
        rope->startWidth = rope->endWidth = 0.15f;
        s.ropes.push_back(rope);
    }
    ParticleSystem::Spawn("BallLevelUp", Vec3(0, 1, 4));
    for (const char* fx : {"BulletParticle", "EnemyShotParticle"}) ParticleSystem::Spawn(fx, Vec3(1, 1, 8));
    for (int i = 0; i < 4; ++i) {
        auto* label = GameObject::Create("label");
        // Labels stand at z = 10, 20, 30 and 40 and read x2 to x5.
        label->transform()->SetPosition(Vec3(0, 3, 10.f * static_cast<float>(i + 1)));
        auto* t = label->AddComponent<TextMesh>();
        t->text = "x" + std::to_string(i + 2);
        t->outlineColor = Vec4(0, 0, 0, 1);
    }
    return s;
}

// Ropes swing each frame, as the rope simulation would feed them.
void MoveRopes(RaceScene& s, int frame) {
    // Rewrites all 24 points of the 6 ropes, 144 positions a frame, so their geometry differs from
    // one frame to the next.
    for (size_t r = 0; r < s.ropes.size(); ++r)
        for (int i = 0; i < 24; ++i) {
            // Dividing by 23 rather than 24 makes t run from 0 at the first point to exactly 1 at
            // the last.
            const float t = static_cast<float>(i) / 23.f;
            s.ropes[r]->SetPosition(
                i, Vec3(static_cast<float>(r) - 2.5f,
                        1.f + 4.f * t + 0.2f * std::sin(static_cast<float>(frame) * 0.1f + t),
                        4.f * t + static_cast<float>(r)));
        }
}

// The renderer gets no window and only PrepareFrame is called. The time includes MoveRopes, but
// not Runtime::Frame, which runs only in the warm-up.
void BM_RenderFrameCpu(benchmark::State& state) {
    Runtime rt;
    RaceScene scene = BuildRaceScene();
    Renderer renderer(nullptr);
    for (int i = 0; i < 30; ++i) rt.Frame(1.f / 60.f);  // particles under way
    int frame = 0;
    for (auto _ : state) {
        MoveRopes(scene, frame++);
        const FramePlan& plan = renderer.PrepareFrame(*scene.camera);
        // Keeps the compiler from discarding the plan, whose result is otherwise unused inside the
        // loop.
        benchmark::DoNotOptimize(plan.geometry.vertices.data());
    }
    // Read after the loop, so the counters describe a single prepared frame and not a sum over
    // iterations.
    const FrameStats& st = renderer.stats();
    state.counters["renderers"] = st.meshRenderers;
    state.counters["culled"] = st.culled;
    state.counters["dynamicVerts"] = static_cast<double>(renderer.plan().geometry.vertices.size());
}
BENCHMARK(BM_RenderFrameCpu)->Unit(benchmark::kMicrosecond);

void BM_RenderFrameGl(benchmark::State& state) {
    std::unique_ptr<Window> window;
    // A machine that cannot open a window or context makes this benchmark report the error and
    // skip, while the others still run.
    try {
        WindowOptions o;
        // With vsync on, the timing would show the display's refresh interval instead of the
        // drawing cost.
        o.vsync = false;
        o.hidden = true;
        window = std::make_unique<Window>(o);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    Runtime rt;
    RaceScene scene = BuildRaceScene();
    RendererOptions ro;
    ro.msaaSamples = static_cast<int>(state.range(0));
    // Declared after the window, so it is destroyed first, while the window still exists.
    Renderer renderer(window.get(), ro);
    for (int i = 0; i < 30; ++i) rt.Frame(1.f / 60.f);
    renderer.DrawFrame();  // shaders, meshes and textures reach the GPU once, outside the timing
    // Waits for the warm-up frame to finish, so that its uploads do not spill into the first timed
    // iteration.
    glFinish();
    int frame = 0;
    for (auto _ : state) {
        MoveRopes(scene, frame++);
        renderer.DrawFrame();
        glFinish();  // count the driver's work, not just its queue
    }
    state.counters["drawCalls"] = renderer.stats().drawCalls;
}
// Runs once with 1 sample and once with 4. Wall time is used because a GPU or driver threads do
// work that this thread's CPU time would miss.
BENCHMARK(BM_RenderFrameGl)->Arg(1)->Arg(4)->ArgName("msaa")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
