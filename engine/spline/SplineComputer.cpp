/*
 * Evaluates, measures and projects onto a world-space curve defined by control points. A place on
 * it has three measures: u, which grows by 1 per segment; distance, in world units; and percent,
 * the share of the whole length from 0 to 1. Build turns the points and the object's matrix into
 * world cubics and a table of distances, positions and ups, sampled m_SampleRate times per
 * segment. Queries that read the table first call EnsureBuilt, which rebuilds it when a setter has
 * marked it stale or the object has moved; the private helpers rely on that having happened.
 */
#include "engine/spline/SplineComputer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/spline/SplineCurve.h"

ENGINE_COMPONENT(engine::SplineComputer)

namespace engine {

namespace {
// Five-point Gauss-Legendre: exact for the polynomial pieces of a straight or gently bent
// interval, and far better than chords at the same cost.
constexpr double GAUSS_NODES[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                   0.9061798459386640};
// The weights add up to 2, the width of the nodes' range from -1 to 1, which is why IntervalLength
// scales the sum by half the interval.
constexpr double GAUSS_WEIGHTS[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                     0.4786286704993665, 0.2369268850561891};
// Refinement of a projection: each step keeps 0.618 of the bracket, 24 steps leave ~1e-5 of it,
// close enough for the polishing steps after it.
constexpr int GOLDEN_STEPS = 24;
constexpr int NEWTON_STEPS = 2;
constexpr int POLISH_STEPS = 3;
// Compared with squared lengths, so it stands for a vector shorter than 1e-5.
constexpr float DEGENERATE_SQR = 1e-10f;

// The axis must have unit length, or the part taken away is not the projection onto it.
Vec3 Perpendicular(const Vec3& v, const Vec3& axis) {
    return v - glm::dot(v, axis) * axis;
}

Vec3 AnyPerpendicular(const Vec3& axis) {
    // The helper must not run nearly along the axis: for the axis (0, 1, 0) the y helper would
    // leave a zero vector to normalize, so steep axes use x.
    const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    return glm::normalize(Perpendicular(helper, axis));
}
}  // namespace

// ---- table --------------------------------------------------------------------------------------

void SplineComputer::EnsureBuilt() const {
    const Mat4 matrix = gameObject() ? transform()->localToWorldMatrix() : Mat4(1.f);
    // Comparing the whole matrix catches moves, turns and scaling of the object or its parents
    // without any notice from the transform.
    if (m_dirty || matrix != m_matrix) {
        m_matrix = matrix;
        Build();
    }
}

void SplineComputer::Rebuild() {
    m_matrix = gameObject() ? transform()->localToWorldMatrix() : Mat4(1.f);
    Build();
}

uint64_t SplineComputer::version() const {
    // Building first makes a move of the object show up as a new version, even when no query has
    // run since.
    EnsureBuilt();
    return m_version;
}

void SplineComputer::Build() const {
    m_dirty = false;
    ++m_version;
    const glm::mat3 linear(m_matrix);
    m_rotation = gameObject() ? transform()->rotation() : QuatIdentity();

    const SplineCurve curve(m_Points, m_Type, m_Closed);
    const int segments = curve.SegmentCount();
    m_segments = segments;
    // One cubic is kept even without segments, so that evaluation has an entry to read. It is
    // filled with a constant position and zero derivatives.
    m_cubics.resize(static_cast<size_t>(std::max(segments, 1)));
    if (segments == 0) {
        const Vec3 local = m_Points.empty() ? Vec3(0.f) : m_Points[0].position;
        m_cubics[0] = {Vec3(m_matrix * Vec4(local, 1.f)), Vec3(0.f), Vec3(0.f), Vec3(0.f)};
    }
    for (int i = 0; i < segments; ++i) {
        Vec3 a, b, c, d;
        curve.Coefficients(i, a, b, c, d);
        // An affine map of a cubic is a cubic again: the constant term takes the translation, the
        // others only the linear part. Samples then need no matrix, and lengths come out in world
        // units even under uneven scale.
        m_cubics[static_cast<size_t>(i)] = {Vec3(m_matrix * Vec4(a, 1.f)), linear * b, linear * c,
                                            linear * d};
    }
    // Neighbouring segments share their border sample: 3 segments at rate 10 give 31 samples, the
    // last at u = 3.
    const size_t count =
        segments == 0 ? 1 : static_cast<size_t>(segments) * static_cast<size_t>(m_SampleRate) + 1;
    // Same-sized rebuilds (the object moved) reuse the storage.
    m_distances.resize(count);
    m_positions.resize(count);
    m_ups.resize(count);
    const double step = 1.0 / m_SampleRate;

    // Serves as the previous up for the first sample, should its normal run along the curve.
    Vec3 previousUp = m_rotation * Vec3(0, 1, 0);
    m_distances[0] = 0.0;
    for (size_t k = 0; k < count; ++k) {
        const double u = static_cast<double>(k) * step;
        m_positions[k] = WorldPosition(u);
        // Each entry is the running sum of the interval lengths, so the distances never decrease
        // and DistanceToU can search them by halving.
        if (k > 0) m_distances[k] = m_distances[k - 1] + IntervalLength(u - step, u);
    }
    // Ups are made perpendicular to the curve; where the authored normal runs along it, the
    // previous up is carried on so the frame never flips.
    for (size_t k = 0; k < count; ++k) {
        const double u = static_cast<double>(k) * step;
        const Vec3 forward = ForwardAt(u);
        Vec3 up = Perpendicular(Normalize(m_rotation * curve.Normal(u)), forward);
        if (SqrMagnitude(up) < 1e-6f) up = Perpendicular(previousUp, forward);
        // The carried up can run along the curve as well; then any perpendicular is taken rather
        // than normalizing a near-zero vector.
        up = SqrMagnitude(up) < 1e-6f ? AnyPerpendicular(forward) : glm::normalize(up);
        m_ups[k] = up;
        previousUp = up;
    }
    m_length = m_distances.back();

    m_bounds.resize(static_cast<size_t>(segments));
    m_gaps.resize(m_bounds.size());
    for (size_t i = 0; i < m_bounds.size(); ++i) {
        // Both border samples belong to the segment. At rate 10, segment 1 covers samples 10 to
        // 20.
        const size_t first = i * static_cast<size_t>(m_SampleRate),
                     last = first + static_cast<size_t>(m_SampleRate);
        Vec3 lo = m_positions[first], hi = lo;
        for (size_t k = first; k <= last; ++k) {
            lo = glm::min(lo, m_positions[k]);
            hi = glm::max(hi, m_positions[k]);
        }
        const Vec3 centre = 0.5f * (lo + hi);
        float radius = 0.f;
        for (size_t k = first; k <= last; ++k)
            radius = std::max(radius, glm::distance(centre, m_positions[k]));
        // The sphere holds every sample of the segment and, being convex, every chord between
        // them. The small margin covers rounding, so Project does not skip a segment by mistake.
        m_bounds[i] = Vec4(centre, radius * 1.0001f + 1e-6f);
    }
}

void SplineComputer::WorldEvaluate(double u, Vec3& position, Vec3& derivative) const {
    int i = 0;
    float t = 0.f;
    SplineCurve::Locate(u, m_segments, m_Closed, i, t);
    const Cubic& k = m_cubics[static_cast<size_t>(i)];
    // Nested form of a + bt + ct² + dt³; the next line is its derivative by t, which equals the
    // derivative by u as each segment spans 1.
    position = k.a + t * (k.b + t * (k.c + t * k.d));
    derivative = k.b + t * (2.f * k.c + t * 3.f * k.d);
}

Vec3 SplineComputer::WorldPosition(double u) const {
    Vec3 p, d;
    WorldEvaluate(u, p, d);
    return p;
}

Vec3 SplineComputer::WorldDerivative(double u) const {
    int i = 0;
    float t = 0.f;
    SplineCurve::Locate(u, m_segments, m_Closed, i, t);
    const Cubic& k = m_cubics[static_cast<size_t>(i)];
    return k.b + t * (2.f * k.c + t * 3.f * k.d);
}

double SplineComputer::IntervalLength(double u0, double u1) const {
    if (u1 <= u0) return 0.0;
    const double half = 0.5 * (u1 - u0);
    const double mid = 0.5 * (u1 + u0);
    double sum = 0.0;
    for (int i = 0; i < 5; ++i)
        sum += GAUSS_WEIGHTS[i] * glm::length(WorldDerivative(mid + half * GAUSS_NODES[i]));
    return sum * half;
}

// Inverse of UToDistance: finds the table interval that holds the distance, guesses u in
// proportion, then corrects the guess.
double SplineComputer::DistanceToU(double distance) const {
    const size_t count = m_distances.size();
    if (count < 2) return 0.0;
    const double step = 1.0 / m_SampleRate;
    const double maxU = static_cast<double>(count - 1) * step;
    if (m_length <= 0.0) return m_length == 0.0 ? 0.0 : maxU;
    if (distance <= 0.0) return 0.0;
    if (distance >= m_length) return maxU;
    // Finds the first sample beyond the distance, so the interval starts one earlier. With
    // distances 0, 2, 5, 9 a distance of 3 gives k = 1 and a guess one third into that interval;
    // exactly 5 gives k = 2.
    size_t k = static_cast<size_t>(std::upper_bound(m_distances.begin(), m_distances.end(), distance) -
                                   m_distances.begin());
    k = std::clamp<size_t>(k, 1, count - 1) - 1;
    const double u0 = static_cast<double>(k) * step;
    const double span = m_distances[k + 1] - m_distances[k];
    double u = span > 0.0 ? u0 + step * (distance - m_distances[k]) / span : u0;
    // Newton steps on s(u) = distance take out the error of the interval's changing speed.
    for (int i = 0; i < NEWTON_STEPS; ++i) {
        const double speed = glm::length(WorldDerivative(u));
        // Where the curve stands still the division by speed would blow up, so the current guess
        // is kept.
        if (speed <= 1e-9) break;
        u = std::clamp(u - (m_distances[k] + IntervalLength(u0, u) - distance) / speed, u0, u0 + step);
    }
    return u;
}

double SplineComputer::UToDistance(double u) const {
    const size_t count = m_distances.size();
    if (count < 2) return 0.0;
    const double step = 1.0 / m_SampleRate;
    const double maxU = static_cast<double>(count - 1) * step;
    // On a closed spline u = maxU becomes 0, so the seam reports distance 0, not the full length.
    if (m_Closed) u -= std::floor(u / maxU) * maxU;
    u = std::clamp(u, 0.0, maxU);
    // At the very end u / step would name an interval past the last one, so the last is used in
    // full.
    const size_t k = std::min(static_cast<size_t>(u / step), count - 2);
    return m_distances[k] + IntervalLength(static_cast<double>(k) * step, u);
}

Vec3 SplineComputer::ForwardAt(double u) const {
    return ForwardAt(u, WorldDerivative(u));
}

// Takes a derivative the caller already has, which spares SampleAtU a second evaluation.
Vec3 SplineComputer::ForwardAt(double u, const Vec3& worldDerivative) const {
    Vec3 forward = worldDerivative;
    if (SqrMagnitude(forward) < DEGENERATE_SQR) {
        // A cusp or a zero-length handle: the curve still moves on either side.
        constexpr double H = 1e-3;
        forward = WorldPosition(u + H) - WorldPosition(u - H);
    }
    // A curve that stays in one place has no direction of its own, so the object's forward axis
    // stands in.
    return SqrMagnitude(forward) < DEGENERATE_SQR ? m_rotation * Vec3(0, 0, 1) : glm::normalize(forward);
}

SplineSample SplineComputer::SampleAtU(double u, double percent) const {
    const SplineCurve curve(m_Points, m_Type, m_Closed);
    SplineSample s;
    s.percent = percent;
    Vec3 derivative;
    WorldEvaluate(u, s.position, derivative);
    s.size = curve.Size(u);

    s.forward = ForwardAt(u, derivative);

    Vec3 up = Perpendicular(Normalize(m_rotation * curve.Normal(u)), s.forward);
    // The authored normal runs along the curve here, so the up is blended from the two nearest
    // table samples and made perpendicular again. The limit on k keeps k + 1 inside the table.
    if (SqrMagnitude(up) < 1e-6f && m_ups.size() >= 2) {
        const double step = 1.0 / m_SampleRate;
        const size_t k = std::min(static_cast<size_t>(std::max(u, 0.0) / step), m_ups.size() - 2);
        const float t = static_cast<float>(std::clamp(u / step - static_cast<double>(k), 0.0, 1.0));
        up = Perpendicular(LerpUnclamped(m_ups[k], m_ups[k + 1], t), s.forward);
    }
    s.up = SqrMagnitude(up) < 1e-6f ? AnyPerpendicular(s.forward) : glm::normalize(up);
    // The order of the product sets the side: up (0, 1, 0) and forward (0, 0, 1) give right (1, 0,
    // 0).
    s.right = glm::cross(s.up, s.forward);
    s.rotation = LookRotation(s.forward, s.up);
    return s;
}

// ---- queries ------------------------------------------------------------------------------------

double SplineComputer::WrapPercent(double percent) const {
    if (!std::isfinite(percent)) return 0.0;
    // On a closed spline 1.25 becomes 0.25 and -0.25 becomes 0.75, while exactly 1 stays the end.
    // An open spline stops at 0 or 1 instead.
    if (m_Closed && (percent < 0.0 || percent > 1.0)) return percent - std::floor(percent);
    return std::clamp(percent, 0.0, 1.0);
}

SplineSample SplineComputer::Evaluate(double percent) const {
    EnsureBuilt();
    percent = WrapPercent(percent);
    // Going through distance makes equal steps of percent cover equal lengths, however unevenly
    // the points are spaced.
    return SampleAtU(DistanceToU(percent * m_length), percent);
}

Vec3 SplineComputer::EvaluatePosition(double percent) const {
    EnsureBuilt();
    return WorldPosition(DistanceToU(WrapPercent(percent) * m_length));
}

SplineSample SplineComputer::EvaluatePoint(int index) const {
    EnsureBuilt();
    if (m_Points.size() < 2) return SampleAtU(0.0, 0.0);
    // The index itself serves as u; its percent then has to be measured along the curve.
    const double u = std::clamp(index, 0, pointCount() - 1);
    const double percent = m_length > 0.0 ? UToDistance(u) / m_length : 0.0;
    return SampleAtU(u, std::clamp(percent, 0.0, 1.0));
}

double SplineComputer::Project(const Vec3& worldPoint, double from, double to) const {
    SplineSample ignored;
    return Project(worldPoint, ignored, from, to);
}

// Works from coarse to fine: picks the nearest chord of the table, searches the real curve around
// it, then turns the u found into a percent. The range ends may come in either order, and a value
// that is not finite falls back to its end of the curve.
double SplineComputer::Project(const Vec3& point, SplineSample& nearest, double from, double to) const {
    EnsureBuilt();
    const size_t count = m_positions.size();
    if (count < 2 || m_length <= 0.0) {
        nearest = SampleAtU(0.0, 0.0);
        return 0.0;
    }
    from = std::isfinite(from) ? std::clamp(from, 0.0, 1.0) : 0.0;
    to = std::isfinite(to) ? std::clamp(to, 0.0, 1.0) : 1.0;
    if (from > to) std::swap(from, to);
    const double step = 1.0 / m_SampleRate;
    const double uFrom = DistanceToU(from * m_length);
    const double uTo = DistanceToU(to * m_length);
    // The chord that holds the start of the range: at rate 10, u = 1.25 gives chord 12, which
    // belongs to segment 1.
    const size_t kFrom = std::min(static_cast<size_t>(uFrom / step), count - 2);
    const size_t kTo = std::min(static_cast<size_t>(uTo / step), count - 2);

    // Coarse: the nearest chord of the table. The segment whose bounding sphere comes nearest
    // goes first; any other segment is searched only if its sphere could hold a nearer chord.
    const size_t rate = static_cast<size_t>(m_SampleRate);
    const size_t segFrom = kFrom / rate, segTo = std::min(kTo / rate, m_bounds.size() - 1);
    auto chords = [&](size_t seg, size_t& bestK, float& bestT, float& bestDist) {
        NearestChord(point, std::max(seg * rate, kFrom), std::min(seg * rate + rate - 1, kTo), bestK, bestT,
                     bestDist);
    };
    size_t first = segFrom;
    for (size_t seg = segFrom; seg <= segTo; ++seg) {
        // Distance from the point to the sphere's surface, negative inside. m_gaps is scratch
        // storage of this object, so projections on one spline must not run at the same time.
        m_gaps[seg] = glm::distance(Vec3(m_bounds[seg]), point) - m_bounds[seg].w;
        if (m_gaps[seg] < m_gaps[first]) first = seg;
    }
    size_t bestK = kFrom;
    float bestT = 0.f;
    float bestDist = std::numeric_limits<float>::max();
    chords(first, bestK, bestT, bestDist);
    for (size_t seg = segFrom; seg <= segTo; ++seg) {
        if (seg == first) continue;
        const float g = m_gaps[seg];
        // bestDist is squared, so the gap is squared too. A negative gap needs its own test, as -3
        // would square to 9 and could rule out a segment the point lies in.
        if (g <= 0.f || g * g < bestDist) chords(seg, bestK, bestT, bestDist);
    }

    // Fine: search the true curve around that chord (its neighbours too, as chords cut corners).
    const bool wholeLoop = m_Closed && from == 0.0 && to == 1.0;
    double lo = (static_cast<double>(bestK) - 1.0) * step;
    double hi = (static_cast<double>(bestK) + 2.0) * step;
    // Over a whole loop the bracket may cross the seam: chord 0 at step 0.1 searches from -0.1 to
    // 0.2, and u is wrapped back further down.
    if (!wholeLoop) {
        lo = std::max(lo, uFrom);
        hi = std::min(hi, uTo);
    }
    const double coarseU = std::clamp((static_cast<double>(bestK) + bestT) * step, lo, hi);
    double u = RefineNearest(point, lo, hi);
    // The search assumes a single minimum in the bracket and can settle on a lesser one. Comparing
    // with the coarse hit and both ends keeps the answer at least as near as these.
    for (const double candidate : {coarseU, lo, hi})
        if (SqrMagnitude(WorldPosition(candidate) - point) < SqrMagnitude(WorldPosition(u) - point))
            u = candidate;

    const double maxU = static_cast<double>(count - 1) * step;
    if (m_Closed) u -= std::floor(u / maxU) * maxU;
    const double percent = std::clamp(UToDistance(u) / m_length, from, to);
    nearest = SampleAtU(u, percent);
    return percent;
}

// Both chord numbers are inclusive. The best values carry over from call to call and change only
// for a strictly nearer chord, so on a tie the one found first stays.
void SplineComputer::NearestChord(const Vec3& point, size_t kFrom, size_t kTo, size_t& bestK, float& bestT,
                                  float& bestDist) const {
    for (size_t k = kFrom; k <= kTo; ++k) {
        const Vec3 a = m_positions[k];
        const Vec3 ab = m_positions[k + 1] - a;
        const float len2 = glm::dot(ab, ab);
        // Two samples in the same place make a chord without length, which counts as its start
        // point.
        const float t = len2 > 0.f ? Clamp01(glm::dot(point - a, ab) / len2) : 0.f;
        const float d = SqrMagnitude(a + ab * t - point);
        if (d < bestDist) {
            bestDist = d;
            bestK = k;
            bestT = t;
        }
    }
}

double SplineComputer::RefineNearest(const Vec3& point, double a0, double b0) const {
    double a = a0, b = b0;
    constexpr double RATIO = 0.6180339887498949;
    auto dist = [&](double u) { return SqrMagnitude(WorldPosition(u) - point); };
    // Golden-section search: the ratio lets each step reuse one of its two inner points and
    // measure only one. From 0 to 1 they are 0.382 and 0.618; if the first is nearer, the bracket
    // ends at 0.618 and 0.382 is already its upper inner point.
    double c = b - RATIO * (b - a);
    double d = a + RATIO * (b - a);
    float fc = dist(c);
    float fd = dist(d);
    for (int i = 0; i < GOLDEN_STEPS; ++i) {
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - RATIO * (b - a);
            fc = dist(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + RATIO * (b - a);
            fd = dist(d);
        }
    }
    // Squared distances are too flat near their minimum to pin it down in float; the condition
    // (P(u) - point) . P'(u) = 0 is not, so a few Gauss-Newton steps on it finish the job.
    const double lo = a0, hi = b0;
    double u = 0.5 * (a + b);
    for (int i = 0; i < POLISH_STEPS; ++i) {
        Vec3 position, derivative;
        WorldEvaluate(u, position, derivative);
        const glm::dvec3 offset = glm::dvec3(position) - glm::dvec3(point);
        const glm::dvec3 tangent(derivative);
        const double speed2 = glm::dot(tangent, tangent);
        if (speed2 < 1e-12) break;
        // Moves u by the offset along the tangent over the speed squared: 0.2 units too far at
        // speed 2 takes 0.2 * 2 / 4 = 0.1 off u.
        const double next = std::clamp(u - glm::dot(offset, tangent) / speed2, lo, hi);
        // The slight allowance lets a step pass when the distances differ only by float noise.
        if (dist(next) > dist(u) * (1.0 + 1e-6) + 1e-9)
            break;  // past a centre of curvature: keep the bracket's answer
        u = next;
    }
    return u;
}

float SplineComputer::CalculateLength(double from, double to) const {
    EnsureBuilt();
    from = std::isfinite(from) ? std::clamp(from, 0.0, 1.0) : 0.0;
    to = std::isfinite(to) ? std::clamp(to, 0.0, 1.0) : 1.0;
    // Percent is already a share of length, so no integration is needed. On a closed spline 0.9 to
    // 0.1 measures the 0.8 between them, not the short way over the seam.
    return static_cast<float>(std::abs(to - from) * m_length);
}

double SplineComputer::PercentAtDistance(float distance) const {
    EnsureBuilt();
    if (m_length <= 0.0 || !std::isfinite(distance)) return 0.0;
    // With a length of 10, a distance of 12 gives 0.2 on a closed spline and 1 on an open one.
    return WrapPercent(distance / m_length);
}

double SplineComputer::Travel(double fromPercent, float distance, SplineDirection direction) const {
    EnsureBuilt();
    fromPercent = WrapPercent(fromPercent);
    if (m_length <= 0.0 || !std::isfinite(distance)) return fromPercent;
    // A negative distance travels against the given direction. On a closed spline of length 10,
    // going 3 forward from 0.9 reaches 12, which wraps to 2 and returns 0.2.
    double s = fromPercent * m_length + (direction == SplineDirection::Forward ? distance : -distance);
    if (m_Closed) {
        s -= std::floor(s / m_length) * m_length;
    } else {
        s = std::clamp(s, 0.0, m_length);
    }
    return s / m_length;
}

// Lists the two clip ends exactly and, between them, the table samples as percents in rising
// order. Equal ends give a single entry, and a curve without length gives only the ends.
void SplineComputer::SamplePercents(double from, double to, std::vector<double>& out) const {
    EnsureBuilt();
    out.clear();
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    if (from > to) std::swap(from, to);
    out.push_back(from);
    if (m_length > 0.0) {
        // Samples closer than this to a clip end would only make sliver rings.
        const double gap = 1e-6;
        for (const double d : m_distances) {
            const double p = d / m_length;
            if (p > from + gap && p < to - gap) out.push_back(p);
        }
    }
    if (to > from) out.push_back(to);
}

// ---- points and settings -------------------------------------------------------------------------

void SplineComputer::SetPoints(std::vector<SplinePoint> points) {
    m_Points = std::move(points);
    // Setters only mark the table stale, so many edits in a row cost one Build at the next query.
    m_dirty = true;
}

void SplineComputer::SetPoint(int index, const SplinePoint& point) {
    if (index < 0) return;
    // Writing past the end grows the list, and the points in between get default values.
    if (static_cast<size_t>(index) >= m_Points.size()) m_Points.resize(static_cast<size_t>(index) + 1);
    m_Points[static_cast<size_t>(index)] = point;
    m_dirty = true;
}

Vec3 SplineComputer::GetPointPosition(int index) const {
    const Vec3 local = GetPoint(index).position;
    // Reads the point itself rather than the table, so it needs no build.
    return gameObject() ? transform()->TransformPoint(local) : local;
}

void SplineComputer::SetType(SplineType type) {
    m_Type = type;
    m_dirty = true;
}

void SplineComputer::SetClosed(bool closed) {
    m_Closed = closed;
    m_dirty = true;
}

void SplineComputer::SetSampleRate(int rate) {
    // A rate of at least 1 keeps the step 1 / m_SampleRate finite.
    m_SampleRate = std::clamp(rate, 1, MAX_SAMPLE_RATE);
    m_dirty = true;
}

void SplineComputer::Fields(FieldVisitor& f) {
    f("m_Points", m_Points);
    f("m_Type", m_Type);
    f("m_Closed", m_Closed);
    // Entered by hand so that the range check runs while the visitor is still at this field.
    // Content out of range is refused here, whereas SetSampleRate clamps.
    if (f.EnterField("m_SampleRate")) {
        Visit(f, m_SampleRate);
        if (f.reading() && (m_SampleRate < 1 || m_SampleRate > MAX_SAMPLE_RATE))
            f.Fail("a sample rate from 1 to " + std::to_string(MAX_SAMPLE_RATE) + " per segment");
        f.LeaveField();
    }
    m_dirty = true;
}

}  // namespace engine
