#pragma once
// Game math on glm with the usual game semantics. Rotations are quaternions; Euler angles are
// degrees applied Z, then X, then Y, and read back in [0, 360).
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Whether two values hold the very same bits, for a cache that must give back exactly what a
// fresh computation would (-0 and 0 differ, a NaN matches itself).
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

inline constexpr float PI = 3.14159265358979f;
using Mat4 = glm::mat4;

constexpr float DEG2RAD = 0.017453292519943295f;
constexpr float RAD2DEG = 57.29577951308232f;

inline Quat QuatIdentity() {
    return Quat(1.f, 0.f, 0.f, 0.f);
}

// Rotation from Euler degrees (Z first, then X, then Y).
Quat EulerToQuat(const Vec3& degrees);
// Euler degrees of a rotation, each in [0, 360).
Vec3 QuatToEuler(const Quat& q);
// Rotation whose +z is `forward` and whose +y leans to `up`; identity for a zero forward.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotates `from` towards `to` by at most `maxDegrees`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
// Angle between two rotations in degrees.
float QuatAngle(const Quat& a, const Quat& b);
// Angle between two vectors in degrees.
float Angle(const Vec3& a, const Vec3& b);

// Zero when the length is at most 1e-5.
Vec3 Normalize(const Vec3& v);
inline float SqrMagnitude(const Vec3& v) {
    return glm::dot(v, v);
}

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
// Critically damped spring towards `target`; `velocity` is kept by the caller.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = 1e30f);
// Shortest difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// 2D gradient noise in [0, 1].
float PerlinNoise(float x, float y);

}  // namespace engine
