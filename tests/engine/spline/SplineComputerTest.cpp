/*
 * Checks the spline's curve queries against shapes whose answers can be worked out by hand, such
 * as straight lines, a square and a circle, and against one unevenly spaced path. Splines come
 * from MakeSpline, and SetPoints then supplies full points where normals, sizes or handles matter.
 * A percent here is a share of the arc length, not of the point index, and the expected positions
 * and travel results rest on that. Open curves clamp at their ends while closed ones wrap. Later
 * tests cover moving transforms, curves without length, and loading from JSON.
 */
#include <cmath>

#include "SplineFixture.h"

using namespace engine;
using namespace splinetest;

namespace {
constexpr SplineType ALL_TYPES[] = {SplineType::CatmullRom, SplineType::Bezier, SplineType::Linear,
                                    SplineType::BSpline};

// Uneven spacing on purpose: a curve parameter step would cover very different distances.
const std::vector<Vec3> UNEVEN = {{0, 0, 0}, {0.5f, 0, 1},  {1, 0.5f, 1.5f},
                                  {0, 1, 6}, {-1, 1, 6.3f}, {0, 0, 12}};

std::string Name(SplineType t) {
    return *EnumName(t);
}
}  // namespace

// The B-spline is held to this as well: although it cuts inside its points elsewhere, an open one
// must still start and finish exactly on them.
TEST_F(SplineTest, EndsOfAnOpenCurveAreItsFirstAndLastPoints) {
    for (SplineType type : ALL_TYPES) {
        SCOPED_TRACE(Name(type));
        SplineComputer* s = MakeSpline(UNEVEN, type);
        EXPECT_LT(glm::distance(s->Evaluate(0.0).position, UNEVEN.front()), 1e-4f);
        EXPECT_LT(glm::distance(s->Evaluate(1.0).position, UNEVEN.back()), 1e-4f);
        EXPECT_LT(glm::distance(s->LastPointSample().position, UNEVEN.back()), 1e-4f);
        EXPECT_DOUBLE_EQ(s->LastPointSample().percent, 1.0);
        // Out-of-range percents clamp to the ends.
        EXPECT_LT(glm::distance(s->Evaluate(-3.0).position, UNEVEN.front()), 1e-4f);
        EXPECT_LT(glm::distance(s->Evaluate(7.0).position, UNEVEN.back()), 1e-4f);
    }
}

TEST_F(SplineTest, ClosedCurvesJoinAtTheirSeam) {
    const std::vector<Vec3> square = {{0, 0, 0}, {10, 0, 1}, {11, 2, 9}, {-1, 1, 12}};
    for (SplineType type : ALL_TYPES) {
        SCOPED_TRACE(Name(type));
        SplineComputer* s = MakeSpline(square, type, true);
        // On a closed curve percent 1 is the seam, back at the first point, so both ends must give
        // one position. The last control point lies a whole leg before it.
        const SplineSample start = s->Evaluate(0.0), end = s->Evaluate(1.0);
        EXPECT_LT(glm::distance(start.position, end.position), 1e-4f);
        // Approaching the seam from either side lands on the same place, heading the same way.
        const SplineSample before = s->Evaluate(1.0 - 1e-6), after = s->Evaluate(1e-6);
        // The two samples are 2e-6 of a lap apart, under 1e-4 units on a loop about 43 long, so a
        // gap over 1e-3 means the seam is open.
        EXPECT_LT(glm::distance(before.position, after.position), 1e-3f);
        // A Linear loop has a real corner at the seam: it arrives heading mostly along -z and
        // leaves mostly along +x, so its headings can't agree.
        if (type != SplineType::Linear) {
            EXPECT_GT(glm::dot(before.forward, after.forward), 0.999f);
        }
        EXPECT_NEAR(s->Evaluate(1.25).position.x, s->Evaluate(0.25).position.x, 1e-4f);  // wraps
        if (type != SplineType::BSpline) {  // a B-spline cuts inside its points
            // The closing leg is there: the loop is about as long as its polygon (42.8), not
            // the 30.7 of the open path.
            EXPECT_GT(s->CalculateLength(), 40.f);
            // The last point of a loop is sampled where the closing leg begins, not at percent 1,
            // which would give the first point again.
            EXPECT_LT(glm::distance(s->LastPointSample().position, square.back()), 1e-4f);
        }
    }
}

TEST_F(SplineTest, EqualPercentStepsCoverEqualDistancesOnUnevenlySpacedPoints) {
    // Each step is measured along the curve by short chords, which hug it even in its tight
    // turns; smooth types only, as a chord across a Linear corner cuts it (see the next test).
    for (SplineType type : {SplineType::CatmullRom, SplineType::Bezier, SplineType::BSpline}) {
        SCOPED_TRACE(Name(type));
        SplineComputer* s = MakeSpline(UNEVEN, type);
        const double length = s->CalculateLength();
        // Each of the 200 percent steps is cut into 10 chords. With a single chord per step, a
        // bend would measure short and look like uneven speed.
        constexpr int STEPS = 200, SUB = 10;
        double walked = 0.0;
        Vec3 previous = s->EvaluatePosition(0.0);
        for (int i = 0; i < STEPS; ++i) {
            double step = 0.0;
            for (int j = 1; j <= SUB; ++j) {
                // For i = 3 and j = 5 this asks for percent 3.5 / 200 = 0.0175. The last chord of
                // a step ends where the next step begins, and previous carries over, so no stretch
                // is skipped or counted twice.
                const Vec3 p = s->EvaluatePosition((i + static_cast<double>(j) / SUB) / STEPS);
                step += glm::distance(p, previous);
                previous = p;
            }
            EXPECT_NEAR(step, length / STEPS, 0.002 * length / STEPS) << "step " << i;
            walked += step;
        }
        // The total is held to 0.1 percent, tighter than the 0.2 percent allowed per step, so
        // small errors that all lean the same way still show up.
        EXPECT_NEAR(walked, length, 1e-3 * length);
    }
}

TEST_F(SplineTest, LengthsOfKnownShapes) {
    // The legs are 1 and 9 long, which separates distance from point index: percent 0.5 must give
    // z = 5, whereas an even split between the points would give z = 1, the middle point.
    SplineComputer* line = MakeSpline({{0, 0, 0}, {0, 0, 1}, {0, 0, 10}}, SplineType::Linear);
    EXPECT_NEAR(line->CalculateLength(), 10.f, 1e-4f);
    for (double p : {0.05, 0.1, 0.5, 0.55, 0.9})
        EXPECT_NEAR(line->Evaluate(p).position.z, 10.0 * p, 1e-4) << p;
    EXPECT_NEAR(line->CalculateLength(0.25, 0.75), 5.f, 1e-4f);
    EXPECT_NEAR(line->EvaluateAtDistance(7.f).position.z, 7.f, 1e-4f);
    // Distance 25 lies beyond the 10 units of this open line, so the percent stops at 1.
    EXPECT_NEAR(line->PercentAtDistance(25.f), 1.0, 1e-12);

    // A closed Catmull-Rom through 16 points of a circle is within a fraction of a percent of it.
    std::vector<Vec3> circle;
    // The points sit 22.5 degrees apart and the first is not repeated at the end, because closing
    // the spline adds the last leg. A repeated point would create a leg of zero length.
    for (int i = 0; i < 16; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 16.f;
        circle.push_back({10.f * std::sin(a), 0.f, 10.f * std::cos(a)});
    }
    SplineComputer* ring = MakeSpline(circle, SplineType::CatmullRom, true);
    EXPECT_NEAR(ring->CalculateLength(), 62.83f, 0.3f);
    EXPECT_LT(glm::distance(ring->Evaluate(0.0).position, ring->Evaluate(1.0).position), 1e-4f);
    // A quarter lap backwards from the start is three quarters of a lap forwards, since a closed
    // curve wraps negative distances too.
    EXPECT_NEAR(ring->PercentAtDistance(-0.25f * ring->CalculateLength()), 0.75, 1e-6);  // wraps
    EXPECT_LT(glm::distance(ring->LastPointSample().position, circle.back()), 1e-4f);
    for (double p : {0.1, 0.37, 0.5, 0.93}) {
        const SplineSample s = ring->Evaluate(p);
        // The circle is centred on the origin, so a sample's position is also its radius vector:
        // its length checks the radius, and a heading at right angles to it is a tangent.
        EXPECT_NEAR(glm::length(s.position), 10.f, 0.05f);
        EXPECT_NEAR(glm::dot(s.forward, glm::normalize(s.position)), 0.f, 0.01f);  // tangent to the circle
    }
}

TEST_F(SplineTest, SampleFrameIsOrthonormalAndLeansToThePointNormals) {
    auto points = Points({{0, 0, 0}, {0, 0, 10}, {0, 5, 20}});
    // This normal has length 1.41 and need not be perpendicular to the curve, so the unit,
    // perpendicular up checked below can't be a plain copy of it.
    for (auto& p : points) p.normal = Vec3(1, 1, 0);  // banked 45 degrees to the right
    points[2].size = 3.f;
    SplineComputer* s = MakeSpline({});
    s->SetPoints(points);
    for (double p : {0.0, 0.3, 0.8, 1.0}) {
        const SplineSample x = s->Evaluate(p);
        EXPECT_NEAR(glm::length(x.forward), 1.f, 1e-5f);
        EXPECT_NEAR(glm::length(x.up), 1.f, 1e-5f);
        EXPECT_NEAR(glm::dot(x.forward, x.up), 0.f, 1e-5f);
        // The order of the cross product fixes the handedness: with up +y and forward +z, right
        // comes out as +x. Swapping the operands would mirror the frame.
        EXPECT_LT(glm::distance(x.right, glm::cross(x.up, x.forward)), 1e-5f);
        EXPECT_LT(glm::distance(x.rotation * Vec3(0, 0, 1), x.forward), 1e-4f);
        EXPECT_LT(glm::distance(x.rotation * Vec3(0, 1, 0), x.up), 1e-4f);
        // Where the curve climbs at the slope of its last chord, taking the part along the curve
        // out of (1, 1, 0) leaves about (0.75, 0.60, -0.30) as the unit up, so both parts stay
        // above 0.5.
        EXPECT_GT(x.up.x, 0.5f);  // leans right
        EXPECT_GT(x.up.y, 0.5f);
    }
    EXPECT_FLOAT_EQ(s->Evaluate(0.0).size, 1.f);
    EXPECT_FLOAT_EQ(s->Evaluate(1.0).size, 3.f);

    // A normal along the curve cannot be an up: the frame stays perpendicular and does not flip.
    auto vertical = Points({{0, 0, 0}, {0, 10, 0}, {0, 20, 0}});
    // Taking out the part along the curve leaves nothing of this normal, so the up has to come
    // from somewhere else, and has to be the same choice along the whole line.
    for (auto& p : vertical) p.normal = Vec3(0, 1, 0);
    s->SetPoints(vertical);
    const Vec3 upA = s->Evaluate(0.2).up, upB = s->Evaluate(0.8).up;
    EXPECT_NEAR(glm::dot(upA, Vec3(0, 1, 0)), 0.f, 1e-4f);
    EXPECT_GT(glm::dot(upA, upB), 0.99f);
}

TEST_F(SplineTest, ProjectFindsTheNearestPercentOnAndOffTheCurve) {
    SplineComputer* s = MakeSpline(UNEVEN, SplineType::CatmullRom);
    struct Case {
        const char* what;
        double percent;  // where to start from on the curve
        Vec3 offset;     // added in the sample's frame: right, up
        double expected;
    };
    const Case cases[] = {
        {"on the curve", 0.42, {0, 0, 0}, 0.42},
        {"on the curve near the start", 0.01, {0, 0, 0}, 0.01},
        {"on the curve near the end", 0.995, {0, 0, 0}, 0.995},
        {"beside the curve", 0.3, {0.5f, 0, 0}, 0.3},
        {"above the curve", 0.7, {0, 0.4f, 0}, 0.7},
        {"below and beside", 0.55, {-0.3f, -0.3f, 0}, 0.55},
        {"behind the start", 0.0, {0, 0, -4}, 0.0},
        {"past the end", 1.0, {0, 0, 5}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SplineSample at = s->Evaluate(c.percent);
        // The offset's z runs along forward and is used just by the rows beyond the ends. Moving
        // sideways or up, perpendicular to the curve, leaves the nearest point where it was, so
        // those rows expect their starting percent back.
        const Vec3 point = at.position + at.right * c.offset.x + at.up * c.offset.y + at.forward * c.offset.z;
        SplineSample nearest;
        const double p = s->Project(point, nearest);
        EXPECT_NEAR(p, c.expected, 1e-5);
        EXPECT_NEAR(nearest.percent, p, 1e-12);
        EXPECT_LT(glm::distance(nearest.position, s->Evaluate(c.expected).position), 2e-4f);
    }
    // A range keeps the answer inside it.
    EXPECT_NEAR(s->Project(s->EvaluatePosition(0.8), 0.2, 0.5), 0.5, 1e-5);
    // Percent 0.1 lies below the range and 0.8 above it, so the answers stop at the nearer limits,
    // 0.2 and 0.5. The last query starts inside the range and gets its own percent back.
    EXPECT_NEAR(s->Project(s->EvaluatePosition(0.1), 0.2, 0.5), 0.2, 1e-5);
    EXPECT_NEAR(s->Project(s->EvaluatePosition(0.35), 0.2, 0.5), 0.35, 1e-4);
}

TEST_F(SplineTest, ProjectOnAClosedCurveFindsPointsAcrossTheSeam) {
    SplineComputer* s =
        MakeSpline({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, SplineType::CatmullRom, true);
    for (double p : {0.999, 0.0005, 0.25, 0.6}) {
        SCOPED_TRACE(p);
        const SplineSample at = s->Evaluate(p);
        SplineSample nearest;
        s->Project(at.position + at.up * 0.5f, nearest);
        // Positions are compared rather than percents, because next to the seam 0.9999 and 0.0001
        // are almost the same place though the numbers are nearly 1 apart.
        EXPECT_LT(glm::distance(nearest.position, at.position), 2e-3f);
    }
}

TEST_F(SplineTest, FollowsItsTransformAndRebuildsAtOnce) {
    SplineComputer* s = MakeSpline({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}, SplineType::Linear);
    EXPECT_LT(glm::distance(s->Evaluate(1.0).position, Vec3(0, 0, 10)), 1e-4f);
    const uint64_t before = s->version();

    Transform* t = s->transform();
    t->SetPosition({3, 1, 0});
    // The turn comes before the move: the end point (0, 0, 10) becomes (10, 0, 0), and adding (3,
    // 1, 0) puts it at (13, 1, 0).
    t->SetRotation(EulerToQuat({0, 90, 0}));  // +z turns to +x
    s->Rebuild();
    EXPECT_GT(s->version(), before);
    EXPECT_LT(glm::distance(s->Evaluate(0.0).position, Vec3(3, 1, 0)), 1e-4f);
    EXPECT_LT(glm::distance(s->Evaluate(1.0).position, Vec3(13, 1, 0)), 1e-4f);
    EXPECT_LT(glm::distance(s->Evaluate(0.5).forward, Vec3(1, 0, 0)), 1e-4f);
    EXPECT_LT(glm::distance(s->GetPointPosition(2), Vec3(13, 1, 0)), 1e-4f);
    // The curve now runs along x from 3 to 13, so the nearest point to x = 8 is 5 units along the
    // 10, whatever the y and z offsets.
    EXPECT_NEAR(s->Project({8, 5, 2}), 0.5, 1e-5);

    // Without an explicit rebuild the next query notices the move too; scale changes the length.
    t->SetLocalScale({2, 2, 2});
    // Length is measured in world space: doubling the scale makes 10 into 20, and the far end
    // moves to x = 3 + 20 = 23.
    EXPECT_NEAR(s->CalculateLength(), 20.f, 1e-3f);
    EXPECT_LT(glm::distance(s->Evaluate(1.0).position, Vec3(23, 1, 0)), 1e-3f);

    // The curve's ups turn with the object: rolled a quarter turn, up points along -x.
    t->SetLocalScale({1, 1, 1});
    t->SetRotation(EulerToQuat({0, 0, 90}));
    EXPECT_LT(glm::distance(s->Evaluate(0.5).up, Vec3(-1, 0, 0)), 1e-4f);
    EXPECT_LT(glm::distance(s->Evaluate(0.5).forward, Vec3(0, 0, 1)), 1e-4f);

    // A parent's move moves the curve as well.
    GameObject* parent = GameObject::Create("parent");
    t->SetParent(parent->transform());
    parent->transform()->SetPosition({0, 0, 100});
    EXPECT_LT(glm::distance(s->Evaluate(0.0).position, Vec3(3, 1, 100)), 1e-3f);
    EXPECT_LT(glm::distance(s->Evaluate(1.0).position, Vec3(3, 1, 110)), 1e-3f);
    // The queries above have already taken in the parent's move, so the version read here should
    // hold until something moves again.
    const uint64_t settled = s->version();
    s->Evaluate(0.3);
    EXPECT_EQ(s->version(), settled);  // nothing moved: no rebuild
}

TEST_F(SplineTest, TravelMovesByDistanceStoppingOrWrappingAtTheEnds) {
    SplineComputer* open = MakeSpline({{0, 0, 0}, {0, 0, 4}, {0, 0, 10}}, SplineType::Linear);
    SplineComputer* loop =
        MakeSpline({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, SplineType::Linear, true);
    struct Case {
        SplineComputer* spline;
        double from;
        float distance;
        SplineDirection direction;
        double expected;
    };
    const Case cases[] = {
        {open, 0.0, 3.f, SplineDirection::Forward, 0.3},  {open, 0.5, 2.f, SplineDirection::Backward, 0.3},
        {open, 0.9, 5.f, SplineDirection::Forward, 1.0},  {open, 0.1, 5.f, SplineDirection::Backward, 0.0},
        {open, 0.5, -2.f, SplineDirection::Forward, 0.3}, {loop, 0.9, 8.f, SplineDirection::Forward, 0.1},
        {loop, 0.1, 8.f, SplineDirection::Backward, 0.9}, {loop, 0.0, 100.f, SplineDirection::Forward, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " + " << c.distance);
        EXPECT_NEAR(c.spline->Travel(c.from, c.distance, c.direction), c.expected, 1e-6);
    }
}

TEST_F(SplineTest, DegenerateCurvesAnswerWithoutFailing) {
    SplineComputer* none = MakeSpline({});
    none->transform()->SetPosition({1, 2, 3});
    // With no points there is still an answer: the object's own position, percent 0 and length 0.
    EXPECT_LT(glm::distance(none->Evaluate(0.5).position, Vec3(1, 2, 3)), 1e-5f);
    EXPECT_EQ(none->Project({5, 5, 5}), 0.0);
    EXPECT_EQ(none->CalculateLength(), 0.f);

    SplineComputer* single = MakeSpline({{4, 0, 0}});
    EXPECT_LT(glm::distance(single->Evaluate(1.0).position, Vec3(4, 0, 0)), 1e-5f);
    // A single point has no length to travel along, so the percent stays where it was.
    EXPECT_EQ(single->Travel(0.0, 5.f), 0.0);

    // Coincident points and a zero-length Bezier handle leave no NaN behind.
    auto points = Points({{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 0, 5}});
    points[2].inTangent = Vec3(0.f);
    // A handle this short is not exactly zero, so a test against zero alone would let it through
    // to be normalized, where its squared length of 1e-24 is close to nothing.
    points[2].outTangent = Vec3(1e-12f, 0, 0);
    for (SplineType type : ALL_TYPES) {
        SCOPED_TRACE(Name(type));
        SplineComputer* s = MakeSpline({}, type);
        s->SetPoints(points);
        // NaN is passed as a percent too. It fails every ordered comparison, so a clamp written
        // the wrong way round would let it pass into the position.
        for (double p : {0.0, 0.2, 0.5, 1.0, std::nan("")}) {
            const SplineSample x = s->Evaluate(p);
            // One check on the sum is enough, since a NaN or infinity in any component leaves the
            // sum non-finite.
            EXPECT_TRUE(std::isfinite(x.position.x + x.position.y + x.position.z));
            EXPECT_NEAR(glm::length(x.forward), 1.f, 1e-4f);
            EXPECT_NEAR(glm::length(x.up), 1.f, 1e-4f);
        }
        EXPECT_TRUE(std::isfinite(s->Project({1, 1, 1})));
    }
    SplineComputer* flat = MakeSpline({{0, 0, 0}, {0, 0, 0}});
    EXPECT_EQ(flat->CalculateLength(), 0.f);
    EXPECT_TRUE(std::isfinite(flat->Evaluate(0.5).position.x));
}

TEST_F(SplineTest, BezierHandlesShapeTheCurve) {
    auto points = Points({{0, 0, 0}, {0, 0, 10}});
    // Handles are offsets from their own point, so the control points are (0, 0, 0), (5, 0, 0),
    // (5, 0, 10) and (0, 0, 10). At the middle x is 3/8 * 5 + 3/8 * 5 = 3.75 and z is 3/8 * 10 +
    // 1/8 * 10 = 5.
    points[0].outTangent = Vec3(5, 0, 0);
    points[1].inTangent = Vec3(5, 0, 0);
    SplineComputer* s = MakeSpline({}, SplineType::Bezier);
    s->SetPoints(points);
    // Both handles pull right: the middle of the curve bows out by 3/4 of the handle length.
    EXPECT_NEAR(s->Project({3.75f, 0, 5}), 0.5, 1e-3);
    EXPECT_LT(glm::distance(s->Evaluate(0.5).position, Vec3(3.75f, 0, 5)), 1e-3f);
    EXPECT_GT(s->Evaluate(0.0).forward.x, 0.9f);  // leaves along its handle
}

TEST_F(SplineTest, ReadsPointsFromContentAndRefusesBadValues) {
    const std::string good =
        R"({"name": "slide", "components": [{"type": "SplineComputer", "m_Type": "Linear",
        "m_Closed": false, "m_SampleRate": 4,
        "m_Points": [{"position": [0, 0, 0], "normal": [1, 1, 0], "size": 2}, {"position": [0, 0, 8]}]}]})";
    ASSERT_EQ(InstantiateError(good), "");
    auto* s = rt.FindObjectOfType<SplineComputer>();
    ASSERT_NE(s, nullptr);
    // The second point gives neither normal nor size, so a successful load also shows that those
    // keys may be left out.
    EXPECT_EQ(s->pointCount(), 2);
    EXPECT_EQ(s->type(), SplineType::Linear);
    EXPECT_EQ(s->sampleRate(), 4);
    EXPECT_NEAR(s->CalculateLength(), 8.f, 1e-5f);
    EXPECT_FLOAT_EQ(s->Evaluate(0.0).size, 2.f);
    EXPECT_GT(s->Evaluate(0.0).up.x, 0.5f);

    struct Case {
        const char* component;
        const char* expected;  // in the one-line message
    };
    // The rows cover a number out of range, an unknown enum name, a vector with too few components
    // and an unknown key. Where a path is expected, it leads to the exact value, including the
    // index of the point.
    const Case cases[] = {
        {R"({"type": "SplineComputer", "m_SampleRate": 0})", "/m_SampleRate"},
        {R"({"type": "SplineComputer", "m_Type": "Hermite"})", "/m_Type"},
        {R"({"type": "SplineComputer", "m_Points": [{"position": [0, 0]}]})", "/m_Points/0/position"},
        {R"({"type": "SplineComputer", "m_Points": [{"pos": [0, 0, 0]}]})", "pos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        const std::string message =
            InstantiateError(std::string(R"({"name": "bad", "components": [)") + c.component + "]}");
        // The file name is the one InstantiateError gives its template. The message must hold both
        // it and the offending key, so that an author can find the mistake.
        EXPECT_NE(message.find("test/spline.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
}
