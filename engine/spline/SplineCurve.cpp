/*
 * Turns control points into a curve that can be read at a parameter u. Evaluate has Locate split u
 * into a segment and a local t, has Coefficients build that segment's cubic from nearby control
 * points, and computes position and derivative from it. Normal and Size share Locate but blend
 * just the segment's two end points. Nothing is cached here, so each call works from the points as
 * they are.
 */
#include "engine/spline/SplineCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool IsZero(const Vec3& v) {
    return v.x == 0.f && v.y == 0.f && v.z == 0.f;
}
}  // namespace

int SplineCurve::SegmentCount() const {
    const int n = static_cast<int>(m_points.size());
    if (n < 2) return 0;
    return m_closed ? n : n - 1;
}

void SplineCurve::Locate(double u, int count, bool closed, int& segment, float& t) {
    if (count <= 0) {
        segment = 0;
        t = 0.f;
        return;
    }
    if (closed) {
        // floor handles negative values too: with count 4, u = -0.25 becomes 3.75.
        u -= std::floor(u / count) * count;
        if (u >= count) u = 0.0;  // rounding of the wrap above
    } else if (!(u > 0.0)) {
        // NaN fails the comparison above and lands here as well, so it reads as the start.
        u = 0.0;
    } else if (u >= count) {
        // The end belongs to the last segment at t = 1; there is no segment `count`.
        segment = count - 1;
        t = 1.f;
        return;
    }
    segment = std::min(static_cast<int>(u), count - 1);
    t = static_cast<float>(u - segment);
}

Vec3 SplineCurve::ControlPosition(int index) const {
    const int n = static_cast<int>(m_points.size());
    // % keeps the sign of a negative index, hence the added n: with n = 4, index -1 gives 3.
    if (m_closed) return m_points[static_cast<size_t>(((index % n) + n) % n)].position;
    // Needs two points. With the first two at 0 and 10 on an axis, the mirrored neighbour is at
    // -10.
    if (index < 0) return 2.f * m_points[0].position - m_points[1].position;
    if (index >= n)
        return 2.f * m_points[static_cast<size_t>(n - 1)].position -
               m_points[static_cast<size_t>(n - 2)].position;
    return m_points[static_cast<size_t>(index)].position;
}

// A Catmull-Rom curve leaves a point with derivative (next - previous) / 2, a Bezier with three
// times its handle, hence the 6.
Vec3 SplineCurve::AutoHandle(int index) const {
    // The handle a Catmull-Rom segment would imply, so automatic Bezier points match it.
    return (ControlPosition(index + 1) - ControlPosition(index - 1)) / 6.f;
}

// Handles are offsets from their point, and an exactly zero tangent counts as unset: the opposite
// one is then mirrored, or the automatic handle used if both are zero.
Vec3 SplineCurve::OutHandle(int index) const {
    const SplinePoint& p = m_points[static_cast<size_t>(index % static_cast<int>(m_points.size()))];
    if (!IsZero(p.outTangent)) return p.outTangent;
    if (!IsZero(p.inTangent)) return -p.inTangent;
    return AutoHandle(index);
}

Vec3 SplineCurve::InHandle(int index) const {
    const SplinePoint& p = m_points[static_cast<size_t>(index % static_cast<int>(m_points.size()))];
    if (!IsZero(p.inTangent)) return p.inTangent;
    if (!IsZero(p.outTangent)) return -p.outTangent;
    return -AutoHandle(index);
}

void SplineCurve::Coefficients(int i, Vec3& a, Vec3& b, Vec3& c, Vec3& d) const {
    switch (m_type) {
        case SplineType::Linear: {
            a = ControlPosition(i);
            b = ControlPosition(i + 1) - a;
            c = d = Vec3(0.f);
            return;
        }
        case SplineType::Bezier: {
            const Vec3 p0 = ControlPosition(i);
            const Vec3 p3 = ControlPosition(i + 1);
            const Vec3 p1 = p0 + OutHandle(i);
            const Vec3 p2 = p3 + InHandle(i + 1);
            a = p0;
            b = 3.f * (p1 - p0);
            c = 3.f * (p0 - 2.f * p1 + p2);
            d = -p0 + 3.f * p1 - 3.f * p2 + p3;
            return;
        }
        case SplineType::BSpline: {
            const Vec3 p0 = ControlPosition(i - 1), p1 = ControlPosition(i);
            const Vec3 p2 = ControlPosition(i + 1), p3 = ControlPosition(i + 2);
            // On an open curve's first segment p0 is the mirrored 2 p1 - p2, so this reduces to p1
            // and the curve starts on its end point.
            a = (p0 + 4.f * p1 + p2) / 6.f;
            b = (p2 - p0) * 0.5f;
            c = (p0 - 2.f * p1 + p2) * 0.5f;
            d = (-p0 + 3.f * p1 - 3.f * p2 + p3) / 6.f;
            return;
        }
        case SplineType::CatmullRom:
        default: {
            const Vec3 p0 = ControlPosition(i - 1), p1 = ControlPosition(i);
            const Vec3 p2 = ControlPosition(i + 1), p3 = ControlPosition(i + 2);
            // t = 0 gives p1, and at t = 1 the four coefficients sum to p2, so neighbouring
            // segments meet at the control points.
            a = p1;
            b = 0.5f * (p2 - p0);
            c = 0.5f * (2.f * p0 - 5.f * p1 + 4.f * p2 - p3);
            d = 0.5f * (-p0 + 3.f * p1 - 3.f * p2 + p3);
            return;
        }
    }
}

void SplineCurve::Evaluate(double u, Vec3& position, Vec3& derivative) const {
    const int count = SegmentCount();
    if (count == 0) {
        position = m_points.empty() ? Vec3(0.f) : m_points[0].position;
        derivative = Vec3(0.f);
        return;
    }
    int i = 0;
    float t = 0.f;
    Locate(u, count, m_closed, i, t);
    Vec3 a, b, c, d;
    Coefficients(i, a, b, c, d);
    position = a + t * (b + t * (c + t * d));
    // A segment spans one unit of u, so the derivative by t is also the one by u.
    derivative = b + t * (2.f * c + t * 3.f * d);
}

Vec3 SplineCurve::Position(double u) const {
    Vec3 p, d;
    Evaluate(u, p, d);
    return p;
}

Vec3 SplineCurve::Derivative(double u) const {
    Vec3 p, d;
    Evaluate(u, p, d);
    return d;
}

Vec3 SplineCurve::Normal(double u) const {
    if (m_points.empty()) return Vec3(0.f, 1.f, 0.f);
    if (SegmentCount() == 0) return m_points[0].normal;
    int i = 0;
    float t = 0.f;
    Locate(u, SegmentCount(), m_closed, i, t);
    const size_t n = m_points.size();
    // Not normalised here: the blend of two unit normals can be shorter than 1.
    return LerpUnclamped(m_points[static_cast<size_t>(i) % n].normal,
                         m_points[static_cast<size_t>(i + 1) % n].normal, t);
}

float SplineCurve::Size(double u) const {
    if (m_points.empty()) return 1.f;
    if (SegmentCount() == 0) return m_points[0].size;
    int i = 0;
    float t = 0.f;
    Locate(u, SegmentCount(), m_closed, i, t);
    const size_t n = m_points.size();
    return LerpUnclamped(m_points[static_cast<size_t>(i) % n].size,
                         m_points[static_cast<size_t>(i + 1) % n].size, t);
}

}  // namespace engine
