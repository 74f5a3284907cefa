#pragma once
// The local-space shape of a spline: position, derivative, normal and size at a curve parameter
// u in [0, SegmentCount()], where segment i runs from control point i to point i + 1. A cheap
// view over the points; SplineComputer adds world space and arc length on top.
#include <vector>

#include "engine/core/Math.h"
#include "engine/spline/SplinePoint.h"
#include "engine/spline/SplineTypes.h"

namespace engine {

class SplineCurve {
public:
    SplineCurve(const std::vector<SplinePoint>& points, SplineType type, bool closed)
        : m_points(points), m_type(type), m_closed(closed) {}

    // Open: points - 1; closed: one more, back to the first point; none below two points.
    int SegmentCount() const;
    // Segment i as a cubic in t in [0, 1]: position = a + b t + c t^2 + d t^3.
    void Coefficients(int segment, Vec3& a, Vec3& b, Vec3& c, Vec3& d) const;
    // Segment index and the parameter t in [0, 1] inside it for a curve parameter u: open curves
    // clamp u, closed ones wrap it.
    static void Locate(double u, int segmentCount, bool closed, int& segment, float& t);
    // Position and derivative (d position / du) at u. Open curves clamp u; closed ones wrap it.
    void Evaluate(double u, Vec3& position, Vec3& derivative) const;
    Vec3 Position(double u) const;
    Vec3 Derivative(double u) const;
    // The points' normals and sizes, blended across each segment.
    Vec3 Normal(double u) const;
    float Size(double u) const;

private:
    // Control point position by index, wrapping on closed curves and mirroring past the ends of
    // open ones (so end segments keep a sensible tangent).
    Vec3 ControlPosition(int index) const;
    // Bezier handles of a point, resolved (mirrored or automatic).
    Vec3 OutHandle(int index) const;
    Vec3 InHandle(int index) const;
    Vec3 AutoHandle(int index) const;

    const std::vector<SplinePoint>& m_points;
    SplineType m_type;
    bool m_closed;
};

}  // namespace engine
