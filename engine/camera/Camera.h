#pragma once
// The main camera's lens: perspective projection, clear colour or sky, and the conversions between
// the world and the screen. Pure math, usable headless.
//
// Screen points are in a 720x1280 reference frame stretched over the window: (0, 0) is the top
// left corner, x grows right, y grows down, (720, 1280) is the bottom right whatever the window's
// size. The z of a screen point is the distance in front of the camera along its forward axis.
//
// The world is y up, x right, z forward (left-handed) and the camera looks along its own +z. The
// conversion to OpenGL's right-handed view space (looking down -z) happens in viewMatrix() and
// nowhere else.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/EnumTraits.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor };

struct Ray {
    Vec3 origin{0.f};
    Vec3 direction{0.f, 0.f, 1.f};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera final : public Component {
public:
    static constexpr float REFERENCE_WIDTH = 720.f;
    static constexpr float REFERENCE_HEIGHT = 1280.f;

    Camera();
    ~Camera() override;

    float fieldOfView = 60.f;     // vertical, degrees
    float nearClipPlane = 0.3f;   // world units
    float farClipPlane = 1000.f;  // world units
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.f};  // used by SolidColor
    int depth = 0;                                   // lower draws first when several are on
    // Off: fieldOfView is the vertical angle whatever the window's shape. On: fieldOfView is the
    // vertical angle of a 9:16 portrait picture, and every other shape keeps that picture's
    // shorter side, so a phone and a landscape window show the same world width (portrait) or
    // height (landscape) around the subject; a portrait window wider than 9:16 (a tablet) keeps
    // the whole 9:16 picture and shows more at its sides, as the interface does (Canvas).
    bool fitShorterSide = false;

    // The first enabled camera on an active object tagged "MainCamera", else the first enabled
    // camera; null when there is none.
    static Camera* main();

    // Width over height of the picture: the window's, or 720/1280 headless.
    float aspect() const;
    // Tangent of half the vertical angle the picture really spans (see fitShorterSide).
    float verticalHalfTan() const;
    // Pixels of the target the camera draws to (the renderer sets it from the window).
    static void SetTargetSize(int widthPixels, int heightPixels);
    static int targetWidth();
    static int targetHeight();

    // World to OpenGL view space (right-handed, looking down -z). Ignores the object's scale.
    Mat4 viewMatrix() const;
    // OpenGL clip space (depth -1..1).
    Mat4 projectionMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    // (x, y) in reference pixels, z = distance in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The world point at reference pixel (x, y), `depth` units in front of the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ScreenToWorldPoint(float x, float y, float depth) const {
        return ScreenToWorldPoint(Vec3(x, y, depth));
    }
    // From the camera's position through reference pixel (x, y).
    Ray ScreenPointToRay(float x, float y) const;
    Ray ScreenPointToRay(const Vec2& p) const { return ScreenPointToRay(p.x, p.y); }
    // (0, 0) bottom left .. (1, 1) top right, z as in WorldToScreenPoint.
    Vec3 WorldToViewportPoint(const Vec3& world) const;

    void Fields(FieldVisitor& f) override;
};

}  // namespace engine

ENGINE_ENUM(engine::CameraClearFlags, Skybox, SolidColor)
