// The follow helpers: a clamped follow point, a lagging follower, and the fader that keeps the
// ball in sight.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/presentation/CamFollow.h"
#include "game/presentation/CamFollowTarget.h"
#include "game/presentation/OcclusionFader.h"
#include "engine/camera/CameraRig.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/presentation/PresentationFixture.h"

using namespace Vexlo::Tech;

// Each test sets up a helper and the transform it watches, moves something, then advances the
// runtime by a frame and reads the result, because the helpers do their work during a frame.
// Fields such as the target are filled in by hand before the first frame, which is when the
// follower takes its offset. The fader test needs a camera as well, so it adds the camera
// subsystem and builds a small scene along one line of sight.
struct CameraHelpersTest : PresentationTest {};

TEST_F(CameraHelpersTest, FollowPointStaysInsideItsHeightRange) {
    auto* target = engine::GameObject::Create("Ball");
    auto* point = engine::GameObject::Create("CamTarget")->AddComponent<CamFollowTarget>();
    point->m_Target = target->transform();
    point->m_YPosMinMax = {0.f, 50.f};
    struct Case {
        float y, expected;
    };
    // 100 is cut to 50 and -5 is raised to 0, while 20 and the bound 50 itself pass unchanged.
    // Only y is clamped; x and z are copied as they are.
    for (const Case c : {Case{100.f, 50.f}, Case{-5.f, 0.f}, Case{20.f, 20.f}, Case{50.f, 50.f}}) {
        target->transform()->SetPosition({3.f, c.y, 7.f});
        rt.Frame(1.f / 60);
        EXPECT_EQ(point->transform()->position(), engine::Vec3(3.f, c.expected, 7.f)) << "target y " << c.y;
    }
}

TEST_F(CameraHelpersTest, FollowerKeepsItsStartingDistanceWithALag) {
    auto* target = engine::GameObject::Create("Ball");
    target->transform()->SetPosition({0.f, 2.f, 10.f});
    auto* follower = engine::GameObject::Create("Rig")->AddComponent<CamFollow>();
    follower->target = target->transform();
    rt.Frame(1.f / 60);  // Start takes the offset
    EXPECT_EQ(follower->offset, engine::Vec3(0.f, 2.f, 10.f));

    target->transform()->SetPosition({0.f, 2.f, 22.f});
    rt.Frame(1.f / 60);
    // The ball moved from z 10 to 22, so the gap is 12. One frame closes 8 * dt of it, which is
    // 1.6 at 1/60 s.
    EXPECT_NEAR(follower->transform()->position().z, 12.f * 8.f / 60.f, 1e-4f);
    // A long frame closes the whole gap and never overshoots.
    rt.time().maximumDeltaTime = 1.f;
    // At 0.5 s the factor 8 * dt would be 4, so it has to stop at 1. The follower then lands on 22
    // - 10 = 12. The frame limit is raised first so that the half second is not cut short.
    rt.Frame(0.5f);
    EXPECT_NEAR(follower->transform()->position().z, 12.f, 1e-4f);
}

// A wall between the camera and the ball fades while it is in the way and comes back as it was;
// the ball's own rig and glass never fade.
TEST_F(CameraHelpersTest, WhatComesBetweenTheCameraAndTheBallFadesUntilItIsOutOfTheWay) {
    rt.AddSubsystem(std::make_unique<engine::CameraRig>());
    Build(R"({"name": "Main Camera", "tag": "MainCamera", "position": [20, 0, 0], "rotation": [0, -90, 0],
              "components": [{"type": "Camera"}]})");
    auto* rig = Build(R"({"name": "Rig", "children": [{"name": "Ball",
        "components": [{"type": "MeshRenderer", "mesh": "sphere"}]}]})");
    // The camera is at x 20 and the ball at the origin, so this wall at x 10 and the glass at x 5
    // both stand on the line between them.
    auto* wall = Build(R"({"name": "Wall", "position": [10, 0, 0], "scale": [1, 4, 4],
        "components": [{"type": "MeshRenderer", "mesh": "box", "materials": ["materials/Beam"]}]})");
    auto* glass = Build(R"({"name": "Glass", "position": [5, 0, 0], "scale": [1, 4, 4],
        "components": [{"type": "MeshRenderer", "mesh": "box", "materials": ["materials/Glass"]}]})");
    auto* fader = Build(R"({"name": "Fader", "components": [{"type": "OcclusionFader", "m_FadedAlpha": 0.25}]})")
                      ->GetComponent<OcclusionFader>();
    fader->m_Target = rig->transform()->Find("Ball");
    fader->m_IgnoreRoot = rig->transform();
    auto* wallLook = wall->GetComponent<engine::MeshRenderer>();
    // Kept from before the fade, so the last check can tell that the very same material came back
    // and not a copy.
    const engine::Material* beam = wallLook->sharedMaterial();
    rt.Frame(1.f / 60);
    EXPECT_TRUE(fader->IsFaded(wallLook));
    EXPECT_TRUE(wallLook->MaterialAt(0)->isTransparent());
    // The faded alpha multiplies the material's own alpha instead of replacing it.
    EXPECT_NEAR(wallLook->MaterialAt(0)->color().w, 0.25f * beam->color().w, 1e-4f);
    EXPECT_EQ(beam->shader, engine::ShaderKind::Lit) << "the shared look of every other beam stays";
    // The glass is not under m_IgnoreRoot, so its exemption does not come from there; it differs
    // from the wall only in place and material.
    EXPECT_FALSE(fader->IsFaded(glass->GetComponent<engine::MeshRenderer>()));
    EXPECT_FALSE(fader->IsFaded(rig->transform()->Find("Ball")->gameObject()->GetComponent<engine::MeshRenderer>()));

    // A shift of 8 is twice the wall's z scale of 4.
    wall->transform()->SetPosition({10.f, 0.f, 8.f});  // out of the line of sight
    rt.Frame(1.f / 60);
    EXPECT_FALSE(fader->IsFaded(wallLook));
    EXPECT_EQ(wallLook->MaterialAt(0), beam);
}
