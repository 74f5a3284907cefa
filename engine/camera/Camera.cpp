#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_COMPONENT(Camera)

namespace {
int g_targetWidth = static_cast<int>(Camera::REFERENCE_WIDTH);
int g_targetHeight = static_cast<int>(Camera::REFERENCE_HEIGHT);
// Every camera alive, in creation order, so main() needs no scene walk.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
// Mirrors z: the world's left-handed camera space (+z ahead) becomes GL's right-handed one.
const Mat4 FLIP_Z = glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f));
}  // namespace

Camera::Camera() {
    Cameras().push_back(this);
}

Camera::~Camera() {
    auto& all = Cameras();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == this) {
            all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::SetTargetSize(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) return;
    g_targetWidth = widthPixels;
    g_targetHeight = heightPixels;
}
int Camera::targetWidth() {
    return g_targetWidth;
}
int Camera::targetHeight() {
    return g_targetHeight;
}

float Camera::aspect() const {
    return static_cast<float>(g_targetWidth) / static_cast<float>(g_targetHeight);
}

float Camera::verticalHalfTan() const {
    const float halfTan = std::tan(fieldOfView * DEG2RAD * 0.5f);
    if (!fitShorterSide) return halfTan;
    // The reference picture's width (its shorter side) spans halfTan * REFERENCE_ASPECT; a
    // portrait window keeps that width, but never less than the reference's height; a landscape
    // one gives the width to its height.
    constexpr float REFERENCE_ASPECT = REFERENCE_WIDTH / REFERENCE_HEIGHT;
    const float a = aspect();
    if (a > 1.f) return halfTan * REFERENCE_ASPECT;
    return halfTan * std::max(1.f, REFERENCE_ASPECT / a);
}

Mat4 Camera::viewMatrix() const {
    const Transform* t = transform();
    const Mat4 world = glm::translate(Mat4(1.f), t->position()) * glm::mat4_cast(t->rotation());
    return FLIP_Z * glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
    const float n = std::max(nearClipPlane, 1e-4f);
    const float f = std::max(farClipPlane, n + 1e-3f);
    return glm::perspective(2.f * std::atan(verticalHalfTan()), aspect(), n, f);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 clip = viewProjectionMatrix() * Vec4(world, 1.f);
    const float distance = glm::dot(world - transform()->position(), transform()->forward());
    // Behind the camera w is negative; dividing by |w| keeps the side of the screen stable.
    const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : std::abs(clip.w);
    return Vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, distance);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    return Vec3(v.x * REFERENCE_WIDTH, (1.f - v.y) * REFERENCE_HEIGHT, v.z);
}

namespace {
// Camera-space direction (+z ahead, not normalised) through a reference pixel.
Vec3 LocalDirection(const Camera& c, float x, float y) {
    const float ndcX = x / Camera::REFERENCE_WIDTH * 2.f - 1.f;
    const float ndcY = 1.f - y / Camera::REFERENCE_HEIGHT * 2.f;
    const float halfH = c.verticalHalfTan();
    return Vec3(ndcX * halfH * c.aspect(), ndcY * halfH, 1.f);
}
}  // namespace

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Vec3 local = LocalDirection(*this, screen.x, screen.y) * screen.z;
    return transform()->position() + transform()->rotation() * local;
}

Ray Camera::ScreenPointToRay(float x, float y) const {
    Ray r;
    r.origin = transform()->position();
    r.direction = glm::normalize(transform()->rotation() * LocalDirection(*this, x, y));
    return r;
}

void Camera::Fields(FieldVisitor& f) {
    f("fieldOfView", fieldOfView);
    f("nearClipPlane", nearClipPlane);
    f("farClipPlane", farClipPlane);
    f("clearFlags", clearFlags);
    f("backgroundColor", backgroundColor);
    f("depth", depth);
    f("fitShorterSide", fitShorterSide);
}

}  // namespace engine
