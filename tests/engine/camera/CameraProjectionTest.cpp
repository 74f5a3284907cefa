/*
 * Checks the camera's conversions between world points, screen points and rays against geometry
 * worked out by hand. Screen points are given in a fixed 720x1280 space with the origin at the top
 * left, whatever the target size, and z is the depth ahead of the camera. The target size is
 * static, shared by all cameras, so tests that measure set it first and put 720x1280 back after
 * changing it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Angles and field of view are in degrees. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct Pose {
    const char* name;
    Vec3 position;
    Vec3 euler;
    float fov;
};

class CameraProjectionTest : public ::testing::TestWithParam<Pose> {
protected:
    // The size is static and could still hold what an earlier test set.
    void SetUp() override { Camera::SetTargetSize(720, 1280); }
    Runtime rt;
};

Camera* MakeCamera(const Pose& p) {
    auto* go = GameObject::Create("cam");
    go->transform()->SetPosition(p.position);
    go->transform()->SetEulerAngles(p.euler);
    auto* c = go->AddComponent<Camera>();
    c->fieldOfView = p.fov;
    return c;
}

TEST_P(CameraProjectionTest, ScreenToWorldAndBackReturnsTheSamePoint) {
    Camera* c = MakeCamera(GetParam());
    // The centre, two opposite corners and an off-centre point close to the camera, each at
    // another depth.
    for (const Vec3& s : {Vec3(360, 640, 10), Vec3(0, 0, 3), Vec3(720, 1280, 50), Vec3(100, 1100, 0.5f)}) {
        const Vec3 w = c->ScreenToWorldPoint(s);
        const Vec3 back = c->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, s.x, 0.05f) << GetParam().name;
        EXPECT_NEAR(back.y, s.y, 0.05f) << GetParam().name;
        EXPECT_NEAR(back.z, s.z, 1e-3f) << GetParam().name;
        // The ray through the same pixel passes through that point.
        const Ray r = c->ScreenPointToRay(s.x, s.y);
        // Projects the point onto the ray, which needs a direction of unit length. A distance of
        // zero to that projection means the point lies on the ray.
        const Vec3 onRay = r.origin + r.direction * glm::dot(w - r.origin, r.direction);
        EXPECT_NEAR(glm::length(onRay - w), 0.f, 1e-3f) << GetParam().name;
    }
}

// An unrotated pose, one with pitch and yaw, and one with roll as well, each with its own field of
// view, so a wrong rotation order or a fixed angle would show up.
INSTANTIATE_TEST_SUITE_P(Poses, CameraProjectionTest,
                         ::testing::Values(Pose{"level", Vec3(0), Vec3(0), 60.f},
                                           Pose{"raceCam", Vec3(2, 8, -12), Vec3(25, 10, 0), 50.f},
                                           Pose{"rolled", Vec3(-3, 1, 4), Vec3(-30, 200, 15), 75.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraConventions, ForwardIsPlusZUpIsUpAndTheTopLeftIsTheOrigin) {
    Runtime rt;
    Camera::SetTargetSize(720, 1280);
    Camera* c = MakeCamera({"level", Vec3(0), Vec3(0), 60.f});
    // A point straight ahead lands in the middle, 720 / 2 and 1280 / 2, with its depth as z.
    const Vec3 centre = c->WorldToScreenPoint(Vec3(0, 0, 10));
    EXPECT_NEAR(centre.x, 360.f, 1e-3f);
    EXPECT_NEAR(centre.y, 640.f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.f, 1e-4f);
    const Vec3 upRight = c->WorldToScreenPoint(Vec3(1, 1, 10));
    EXPECT_GT(upRight.x, 360.f);                               // world +x is screen right
    EXPECT_LT(upRight.y, 640.f);                               // world +y is screen up, so a smaller y
    EXPECT_LT(c->WorldToScreenPoint(Vec3(0, 0, -10)).z, 0.f);  // behind
    // The top of the screen sits at half the vertical field of view.
    const Ray top = c->ScreenPointToRay(360, 0);
    // Half of the 60 degree field of view.
    EXPECT_NEAR(Angle(top.direction, Vec3(0, 0, 1)), 30.f, 0.01f);
    EXPECT_GT(top.direction.y, 0.f);
    // A wide window widens the horizontal view, not the vertical one.
    Camera::SetTargetSize(1280, 720);
    // x 360 is still the middle and y 0 the top, because screen points do not follow the window's
    // pixels.
    EXPECT_NEAR(Angle(c->ScreenPointToRay(360, 0).direction, Vec3(0, 0, 1)), 30.f, 0.01f);
    // Half the width is now tan(30) * 1280 / 720, about 1.03 at unit depth, so the left edge is
    // about 45.7 degrees off the axis.
    EXPECT_GT(Angle(c->ScreenPointToRay(0, 640).direction, Vec3(0, 0, 1)), 45.f);
    Camera::SetTargetSize(720, 1280);
}

TEST(CameraConventions, FittingTheShorterSideKeepsTheReferencePictureOnEveryWindowShape) {
    Runtime rt;
    Camera* c = MakeCamera({"level", Vec3(0), Vec3(0), 60.f});
    c->fitShorterSide = true;
    // The world span of the picture's shorter side, 10 units ahead, at the 9:16 reference.
    Camera::SetTargetSize(720, 1280);
    // About 6.5 units: the height at this depth is 2 * 10 * tan(30), about 11.55, and the width is
    // 720 / 1280 of it.
    const float reference = c->ScreenToWorldPoint(720, 640, 10).x - c->ScreenToWorldPoint(0, 640, 10).x;
    EXPECT_NEAR(c->ScreenToWorldPoint(360, 0, 10).y, 10.f * std::tan(30.f * DEG2RAD), 1e-3f)
        << "at the reference shape fieldOfView is the vertical angle";
    const float referenceHeight = c->ScreenToWorldPoint(360, 0, 10).y - c->ScreenToWorldPoint(360, 1280, 10).y;
    // Which span each shape keeps: a tall phone the width, a landscape window gives the width to
    // its height, a tablet (portrait, wider than 9:16) the reference's height (and more width).
    enum Keeps { WIDTH, WIDTH_AS_HEIGHT, HEIGHT };
    // Width over height is 0.5625 at the reference. 1080x2400 is 0.45 and so narrower; 768x1024 at
    // 0.75 and the square at 1 are wider without being landscape; 1280x720 is landscape.
    const struct {
        int w, h;
        Keeps keeps;
    } shapes[] = {{1080, 2400, WIDTH}, {768, 1024, HEIGHT}, {1280, 720, WIDTH_AS_HEIGHT}, {1000, 1000, HEIGHT}};
    for (const auto& s : shapes) {
        Camera::SetTargetSize(s.w, s.h);
        // 720 and 1280 are the far edges of the fixed screen space, so these spans cover the full
        // window for each shape.
        const float width = c->ScreenToWorldPoint(720, 640, 10).x - c->ScreenToWorldPoint(0, 640, 10).x;
        const float height = c->ScreenToWorldPoint(360, 0, 10).y - c->ScreenToWorldPoint(360, 1280, 10).y;
        if (s.keeps == WIDTH) {
            EXPECT_NEAR(width, reference, 1e-3f) << s.w << "x" << s.h;
        } else if (s.keeps == WIDTH_AS_HEIGHT) {
            EXPECT_NEAR(height, reference, 1e-3f) << s.w << "x" << s.h;
        } else {
            EXPECT_NEAR(height, referenceHeight, 1e-3f) << s.w << "x" << s.h;
            EXPECT_GT(width, reference) << s.w << "x" << s.h << " shows more at its sides";
        }
        // The projection the renderer uses agrees with the screen conversions.
        const Vec3 corner = c->ScreenToWorldPoint(0, 0, 10);
        EXPECT_NEAR(c->WorldToScreenPoint(corner).x, 0.f, 0.05f) << s.w << "x" << s.h;
        EXPECT_NEAR(c->WorldToScreenPoint(corner).y, 0.f, 0.05f) << s.w << "x" << s.h;
    }
    // Puts the shared size back for later tests.
    Camera::SetTargetSize(720, 1280);
}

TEST(CameraConventions, MainPrefersTheMainCameraTagAndSkipsDisabledOnes) {
    Runtime rt;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = GameObject::Create("a")->AddComponent<Camera>();
    auto* tagged = GameObject::Create("b");
    tagged->tag = "MainCamera";
    Camera* second = tagged->AddComponent<Camera>();
    // The tagged camera wins although an untagged one existed first.
    EXPECT_EQ(Camera::main(), second);
    second->SetEnabled(false);
    // An untagged camera serves as a fallback once the tagged one is disabled.
    EXPECT_EQ(Camera::main(), first);
    // Deactivating the object takes its camera out just as disabling the component does.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
