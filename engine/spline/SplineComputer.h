#pragma once
// A spline component: control points in its object's local space, sampled in world space with
// percents by arc length (so a percent step is the same distance anywhere on the curve).
// The world-space table follows the transform: every query first checks whether the object
// moved, rotated or scaled (or the points changed) and rebuilds it; Rebuild() forces that.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/spline/SplinePoint.h"
#include "engine/spline/SplineSample.h"
#include "engine/spline/SplineTypes.h"

namespace engine {

class SplineComputer : public Component {
public:
    static constexpr int MAX_SAMPLE_RATE = 1000;

    // Pose at a percent (0..1 by arc length). Open curves clamp the percent; closed ones wrap it.
    SplineSample Evaluate(double percent) const;
    Vec3 EvaluatePosition(double percent) const;
    // The sample where the curve passes control point `index` (for chaining pieces end to end:
    // the last point). A B-spline only touches its end points: inside, this is the curve at the
    // start of the point's segment.
    SplineSample EvaluatePoint(int index) const;
    SplineSample LastPointSample() const { return EvaluatePoint(pointCount() - 1); }
    // Percent of the curve point nearest to `worldPoint`, searched within [from, to] (put in
    // order; a closed curve's range does not wrap across its seam). `nearest` gets that sample.
    double Project(const Vec3& worldPoint, double from = 0.0, double to = 1.0) const;
    double Project(const Vec3& worldPoint, SplineSample& nearest, double from = 0.0, double to = 1.0) const;
    // Pose at a distance in world units from the start (clamped, or wrapped on closed curves).
    SplineSample EvaluateAtDistance(float distance) const { return Evaluate(PercentAtDistance(distance)); }
    double PercentAtDistance(float distance) const;
    // World-space length between two percents (the whole curve by default).
    float CalculateLength(double from = 0.0, double to = 1.0) const;
    // The percent `distance` world units from `fromPercent` along the curve; open curves stop
    // at their ends, closed ones wrap.
    double Travel(double fromPercent, float distance,
                  SplineDirection direction = SplineDirection::Forward) const;
    // Percents of the table samples within [from, to], `from` and `to` included: where the curve
    // bends, there are more. Path meshes place their rings here.
    void SamplePercents(double from, double to, std::vector<double>& out) const;

    // Control points (local space).
    int pointCount() const { return static_cast<int>(m_Points.size()); }
    const std::vector<SplinePoint>& points() const { return m_Points; }
    const SplinePoint& GetPoint(int index) const { return m_Points.at(static_cast<size_t>(index)); }
    void SetPoints(std::vector<SplinePoint> points);
    void SetPoint(int index, const SplinePoint& point);
    // World position of a control point.
    Vec3 GetPointPosition(int index) const;

    SplineType type() const { return m_Type; }
    void SetType(SplineType type);
    bool isClosed() const { return m_Closed; }
    void SetClosed(bool closed);
    int sampleRate() const { return m_SampleRate; }
    // Table samples per segment, 1..MAX_SAMPLE_RATE.
    void SetSampleRate(int rate);

    // Rebuilds the world-space table now.
    void Rebuild();
    // Increases whenever the table was rebuilt (the shape in world space may have changed).
    uint64_t version() const;

    void Fields(FieldVisitor& f) override;

private:
    void EnsureBuilt() const;
    void Build() const;
    // Curve parameter u at a distance along the curve, and back.
    double DistanceToU(double distance) const;
    double UToDistance(double u) const;
    // World-space arc length over [u0, u1] inside one table interval.
    double IntervalLength(double u0, double u1) const;
    Vec3 WorldPosition(double u) const;
    Vec3 WorldDerivative(double u) const;
    void WorldEvaluate(double u, Vec3& position, Vec3& derivative) const;
    // Unit tangent at u, with fallbacks where the derivative vanishes.
    Vec3 ForwardAt(double u) const;
    Vec3 ForwardAt(double u, const Vec3& worldDerivative) const;
    SplineSample SampleAtU(double u, double percent) const;
    double WrapPercent(double percent) const;
    double RefineNearest(const Vec3& point, double uLo, double uHi) const;
    // The nearest table chord among samples [kFrom, kTo]: updates best* when one is nearer.
    void NearestChord(const Vec3& point, size_t kFrom, size_t kTo, size_t& bestK, float& bestT,
                      float& bestDist) const;

    std::vector<SplinePoint> m_Points;
    SplineType m_Type = SplineType::CatmullRom;
    bool m_Closed = false;
    int m_SampleRate = 10;

    // World-space table, rebuilt on demand (queries are const; the cache is not the state).
    mutable bool m_dirty = true;
    mutable Mat4 m_matrix{1.f};
    mutable Quat m_rotation{1.f, 0.f, 0.f, 0.f};
    // Each segment as a world-space cubic in its own t: queries skip the control-point algebra.
    struct Cubic {
        Vec3 a, b, c, d;
    };
    mutable std::vector<Cubic> m_cubics;
    mutable int m_segments = 0;
    mutable std::vector<double> m_distances;  // cumulative arc length at each sample
    mutable std::vector<Vec3> m_positions;
    mutable std::vector<Vec3> m_ups;
    mutable std::vector<Vec4> m_bounds;  // per segment: a sphere (centre, radius) around its samples
    mutable std::vector<float> m_gaps;   // projection scratch: distance from the point to each sphere
    mutable double m_length = 0.0;
    mutable uint64_t m_version = 0;
};

}  // namespace engine
