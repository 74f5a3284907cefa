/*
 * Implements rotation, interpolation, smoothing and noise helpers as free functions that hold no
 * state; SmoothDamp's velocity lives with the caller. Degenerate input such as a zero axis, equal
 * range ends or a zero-length vector gets a fixed answer instead of a division by zero.
 * EulerToQuat and QuatToEuler share one axis order and must change together, and RotateTowards
 * relies on QuatAngle returning exactly zero for nearly equal rotations.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat EulerToQuat(const Vec3& d) {
    const Quat qx = glm::angleAxis(d.x * DEG2RAD, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(d.y * DEG2RAD, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(d.z * DEG2RAD, Vec3(0, 0, 1));
    return qy * qx * qz;
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.f);
    if (a < 0.f) a += 360.f;
    // A tiny negative such as -1e-9 plus 360 rounds to exactly 360 in float, which must become 0
    // to stay below 360.
    if (a >= 360.f) a -= 360.f;
    return a;
}

// Pitch comes from asin, so it reads back within 90 degrees of level: (100, 0, 0) returns as about
// (80, 180, 180), the same rotation.
Vec3 QuatToEuler(const Quat& q) {
    // R = Ry * Rx * Rz; glm matrices are column-major: m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float r12 = m[2][1];
    // Rounding can push the sine just past 1, where asin gives NaN.
    const float sx = std::clamp(-r12, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about 0.26 degrees of straight up or down, y and z turn about the same axis, so y
        // takes the whole turn and z is 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return Vec3(Wrap360(x * RAD2DEG), Wrap360(y * RAD2DEG), Wrap360(z * RAD2DEG));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    if (SqrMagnitude(forward) < 1e-10f) return QuatIdentity();
    const Vec3 z = glm::normalize(forward);
    Vec3 x = glm::cross(up, z);
    if (SqrMagnitude(x) < 1e-10f) {
        // Forward is parallel to up: pick any perpendicular right axis.
        x = glm::cross(std::abs(z.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), z);
    }
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const Vec3 n = Normalize(axis);
    if (SqrMagnitude(n) == 0.f) return QuatIdentity();
    return glm::angleAxis(degrees * DEG2RAD, n);
}

float QuatAngle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence abs; min keeps acos in range.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.f);
    // A dot above 0.999999, less than about 0.16 degrees apart, counts as no angle.
    return d > 0.999999f ? 0.f : std::acos(d) * 2.f * RAD2DEG;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = QuatAngle(from, to);
    if (angle == 0.f) return to;
    return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

float Angle(const Vec3& a, const Vec3& b) {
    const float denom = std::sqrt(SqrMagnitude(a) * SqrMagnitude(b));
    if (denom < 1e-15f) return 0.f;
    return std::acos(std::clamp(glm::dot(a, b) / denom, -1.f, 1.f)) * RAD2DEG;
}

Vec3 Normalize(const Vec3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3(0.f);
}

// When lo exceeds hi, lo wins: Clamp(5, 3, 1) gives 3.
float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    const Vec3 d = target - current;
    const float sq = SqrMagnitude(d);
    // Squaring loses the sign, so the sign is tested first; a negative maxDistance moves away from
    // the target.
    if (sq == 0.f || (maxDistance >= 0.f && sq <= maxDistance * maxDistance)) return target;
    return current + d / std::sqrt(sq) * maxDistance;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    // Rational approximation of exp(-x). Going from 0 to 10 at rest with smoothTime 1 and
    // deltaTime 0.5, x is 1, e about 0.368, the result about 2.63 and the new velocity about 7.37.
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float original = target;
    const float maxChange = maxSpeed * smoothTime;
    // Capping the distance limits the speed; target moves to match, so original is kept for the
    // overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step passed the real target on the way from current; it then stops there with
    // zero velocity.
    if ((original - current > 0.f) == (out > original)) {
        out = original;
        velocity = deltaTime > 0.f ? (out - original) / deltaTime : 0.f;
    }
    return out;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    Vec3 out;
    for (int i = 0; i < 3; ++i) out[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
    return out;
}

float DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    // From 350 to 10 the remainder is -340, which becomes 20; -180 becomes 180.
    if (d <= -180.f) d += 360.f;
    return d;
}

namespace {
// Ken Perlin's reference permutation.
const int PERM[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,
    142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252,
    219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,
    175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230,
    220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209,
    76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186,
    3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,
    227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,
    221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178,
    185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,
    145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,
    45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,
    215, 61,  156, 180};
// The mask also wraps negative indices, so the noise repeats every 256 units along each axis.
int P(int i) { return PERM[i & 255]; }
// Slope and curvature are zero at 0 and 1, so neighbouring cells join smoothly.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float Grad(int h, float x, float y) {
    switch (h & 3) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        default: return -x - y;
    }
}
}  // namespace

float PerlinNoise(float x, float y) {
    // floor, not a plain cast, keeps negatives continuous: -0.25 is cell -1 with offset 0.75.
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const float xf = x - std::floor(x), yf = y - std::floor(y);
    const float u = Fade(xf), v = Fade(yf);
    // Neighbouring cells hash a shared corner to the same value, so their edges agree. At whole
    // coordinates the offsets vanish and the result is 0.5.
    const int aa = P(P(xi) + yi), ab = P(P(xi) + yi + 1), ba = P(P(xi + 1) + yi), bb = P(P(xi + 1) + yi + 1);
    const float x1 = LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
    const float x2 = LerpUnclamped(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
    // The 2D gradient sum lies in [-1, 1]; map it to [0, 1].
    return Clamp01((LerpUnclamped(x1, x2, v) + 1.f) * 0.5f);
}

}  // namespace engine
