// Cost of the camera rig's LateUpdate with a level's worth of virtual cameras, one of them
// blending and noisy, plus a running shake.
#include <benchmark/benchmark.h>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace engine;

static void BM_CameraRigStep(benchmark::State& state) {
    Runtime rt;
    auto* rig = rt.AddSubsystem(std::make_unique<CameraRig>());
    GameObject* main = GameObject::Create("Main Camera");
    main->tag = "MainCamera";
    GameObject* ball = GameObject::Create("Ball");
    // Priorities run from 0 to 8, so no two cameras tie, and all nine follow the one ball.
    for (int i = 0; i < 9; ++i) {
        GameObject* go = GameObject::Create("Cam");
        auto* cam = go->AddComponent<VirtualCamera>();
        cam->SetPriority(i);
        cam->SetFollow(ball->transform());
        cam->SetAimMode(CameraAimMode::SameAsFollowTarget);
        cam->SetAimDamping(0.3f);
        go->AddComponent<CameraNoise>();
    }
    float z = 0.f;
    for (auto _ : state) {
        z += 0.3f;
        ball->transform()->SetPosition(Vec3(0.f, 0.f, z));
        // The truncated z stays on a multiple of ten for three or four iterations in a row: 0.3,
        // 0.6 and 0.9 all give 0, then nothing matches until z reaches 10. Shake is thus called in
        // short bursts, about every 33 iterations.
        if (static_cast<int>(z) % 10 == 0) rig->Shake(0.4f, 20.f, 0.3f);
        // Called directly rather than through Runtime::Frame, so the timing holds only the rig,
        // the ball's move and the shake calls.
        rig->Step(1.f / 60.f);
        benchmark::DoNotOptimize(rig->output());
    }
}
BENCHMARK(BM_CameraRigStep)->Unit(benchmark::kMicrosecond);
