/*
 * Turns a stretch of a spline into triangles. Generate picks percents along the curve, evaluates
 * each into a world-space ring and passes the rings to the sweep helpers, which append to one mesh
 * through a Writer that converts to local space. Build does this for the component and notes the
 * spline version it read; LateUpdate compares that number to decide whether to build again. The
 * scratch lists are shared by every call, so Generate calls must run one after another, not on two
 * threads at once.
 */
#include "engine/spline/SplinePathMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/spline/SplineComputer.h"

ENGINE_COMPONENT(engine::SplinePathMesh)

namespace engine {

namespace {
// Checked when fields are read and clamped again in Generate, because settings() hands out the
// struct for direct changes.
constexpr int MAX_SIDES = 256;
constexpr int MAX_RINGS = 100000;
constexpr float TWO_PI = 6.283185307179586f;

// One cross-section: where it sits and how it is turned, in world space.
struct Ring {
    Vec3 center, right, up, forward;
    float size;
    float v;  // texture coordinate along the path
};

// Scratch reused between builds so regenerating a mesh does not allocate once warmed up.
struct Scratch {
    std::vector<double> percents;
    std::vector<Ring> rings;
};
Scratch& GetScratch() {
    static Scratch scratch;
    return scratch;
}

// Holds references to the output mesh and the matrix, so it must not outlive the Generate call
// that made it.
struct Writer {
    MeshData& out;
    const Mat4& toLocal;
    glm::mat3 normalMatrix;

    uint32_t Vertex(const Vec3& worldPos, const Vec3& worldNormal, const Vec2& uv) {
        out.positions.push_back(Vec3(toLocal * Vec4(worldPos, 1.f)));
        out.normals.push_back(Normalize(normalMatrix * worldNormal));
        out.uvs.push_back(uv);
        // The index counts over the whole mesh, which lets several bands and caps be appended one
        // after another.
        return static_cast<uint32_t>(out.positions.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        out.indices.push_back(a);
        out.indices.push_back(b);
        out.indices.push_back(c);
    }
};

Vec3 FramePoint(const Ring& r, float x, float y) {
    return r.center + r.right * x + r.up * y;
}
Vec3 FrameVector(const Ring& r, float x, float y) {
    return r.right * x + r.up * y;
}

// A flat band swept along the rings between profile points a and b (frame units, scaled by the
// ring's size along x). Its faces look along cross(forward, b - a).
void SweepBand(Writer& w, const std::vector<Ring>& rings, Vec2 a, Vec2 b, Vec2 normal, float uvU) {
    // Earlier bands may already be in the mesh, so indices start from the current vertex count.
    // Bands share no vertices: each needs its own normal to keep the slab's edges sharp.
    const uint32_t base = static_cast<uint32_t>(w.out.positions.size());
    for (const Ring& r : rings) {
        const Vec3 n = FrameVector(r, normal.x, normal.y);
        w.Vertex(FramePoint(r, a.x * r.size, a.y), n, Vec2(0.f, r.v));
        w.Vertex(FramePoint(r, b.x * r.size, b.y), n, Vec2(uvU, r.v));
    }
    // Vertices lie in pairs, so with base 0 and k = 1 the quad is a0 = 2, b0 = 3, a1 = 4, b1 = 5.
    // Testing k + 1 < size avoids size - 1, which would wrap to a huge unsigned number on an empty
    // list.
    for (uint32_t k = 0; k + 1 < rings.size(); ++k) {
        const uint32_t a0 = base + 2 * k, b0 = a0 + 1, a1 = a0 + 2, b1 = a0 + 3;
        w.Triangle(a0, a1, b0);
        w.Triangle(b0, a1, b1);
    }
}

// Closes a slab's end with a quad facing along `facing` (+1: the ring's forward, -1: back).
// Texture: u across the width as on the top, v from the bottom (0) to the top (1).
void Cap(Writer& w, const Ring& r, float halfWidth, float thickness, float facing, float uvU) {
    const Vec2 corners[4] = {
        {-halfWidth, -thickness}, {halfWidth, -thickness}, {halfWidth, 0.f}, {-halfWidth, 0.f}};
    uint32_t idx[4];
    for (int i = 0; i < 4; ++i) {
        // Reading the corners backwards for the rear cap reverses the winding, so the quad still
        // faces the way its normal points.
        const Vec2 c = corners[facing > 0.f ? i : 3 - i];
        const Vec2 uv((c.x / (2.f * halfWidth) + 0.5f) * uvU, c.y / thickness + 1.f);
        idx[i] = w.Vertex(FramePoint(r, c.x, c.y), r.forward * facing, uv);
    }
    w.Triangle(idx[0], idx[1], idx[2]);
    w.Triangle(idx[0], idx[2], idx[3]);
}

void SweepTube(Writer& w, const std::vector<Ring>& rings, float radius, int sides, float uvU) {
    const uint32_t base = static_cast<uint32_t>(w.out.positions.size());
    const uint32_t stride =
        static_cast<uint32_t>(sides) + 1;  // the seam is doubled for its texture coordinate
    for (const Ring& r : rings) {
        for (int j = 0; j <= sides; ++j) {
            // With 8 sides, j = 2 is a quarter turn, straight up, with u at a quarter of uvU. j =
            // 0 and j = 8 share a position but carry u = 0 and u = uvU.
            const float angle = TWO_PI * static_cast<float>(j) / static_cast<float>(sides);
            const Vec3 dir = FrameVector(r, std::cos(angle), std::sin(angle));
            w.Vertex(r.center + dir * (radius * r.size), dir,
                     Vec2(uvU * static_cast<float>(j) / static_cast<float>(sides), r.v));
        }
    }
    for (uint32_t k = 0; k + 1 < rings.size(); ++k) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(sides); ++j) {
            // One step round the ring adds 1, one step along the path adds stride. Ten rings of 8
            // sides give 90 vertices and 9 * 8 * 2 = 144 triangles.
            const uint32_t a0 = base + k * stride + j, b0 = a0 + 1, a1 = a0 + stride, b1 = a1 + 1;
            // The step round the ring comes before the step forward, so the cross product of the
            // two edges points away from the centre.
            w.Triangle(a0, b0, a1);
            w.Triangle(a1, b0, b1);
        }
    }
}
}  // namespace

void SplinePathMesh::Generate(const SplineComputer& spline, const Settings& settings, double from, double to,
                              const Mat4& worldToLocal, MeshData& out) {
    out.Clear();
    Scratch& scratch = GetScratch();
    std::vector<double>& percents = scratch.percents;
    if (settings.rings >= 2) {
        percents.clear();
        // The ends may come in either order; the sweep runs towards increasing percent.
        const double a = std::clamp(std::min(from, to), 0.0, 1.0);
        const double b = std::clamp(std::max(from, to), 0.0, 1.0);
        // Written as a negation so that a NaN end also stops here, leaving the mesh empty.
        if (!(b > a)) return;  // an empty clip range: nothing to sweep
        // The first and last rings land on the ends of the range: 5 rings from 0.2 to 0.6 sit at
        // 0.2, 0.3, 0.4, 0.5 and 0.6. Dividing by rings - 1 is why this branch needs at least 2.
        for (int i = 0; i < settings.rings; ++i)
            percents.push_back(a +
                               (b - a) * static_cast<double>(i) / static_cast<double>(settings.rings - 1));
    } else {
        spline.SamplePercents(from, to, percents);
    }
    // A sweep needs two rings to span a gap; with fewer, the mesh stays empty from the Clear
    // above.
    if (percents.size() < 2 || spline.pointCount() < 2) return;

    const double length = spline.CalculateLength();
    std::vector<Ring>& rings = scratch.rings;
    rings.clear();
    for (const double p : percents) {
        const SplineSample s = spline.Evaluate(p);
        // The offset follows the curve's frame as it turns and is not scaled by the point's size.
        const Vec3 center = s.position + s.right * settings.offset.x + s.up * settings.offset.y +
                            s.forward * settings.offset.z;
        // Percent is by arc length, so times length it gives world units from the first ring. On a
        // curve 20 units long, a ring at 0.75 in a range starting at 0.25 gets v = 10 at a tiling
        // of 1.
        const float v = static_cast<float>((p - percents.front()) * length) * settings.uvTiling.y;
        rings.push_back({center, s.right, s.up, s.forward, s.size, v});
    }

    // Normals need the inverse transpose to stay perpendicular to the surface when the object is
    // scaled unevenly. Taking the 3x3 part drops the translation, which must not affect a
    // direction.
    Writer w{out, worldToLocal, glm::transpose(glm::inverse(glm::mat3(worldToLocal)))};
    const float u = settings.uvTiling.x;
    if (settings.shape == PathMeshShape::Tube) {
        SweepTube(w, rings, settings.radius, std::clamp(settings.sides, 3, MAX_SIDES), u);
    } else {
        const float hw = 0.5f * settings.width;
        const float t = settings.thickness;
        // The order of the two profile points sets which way a band faces: left to right faces up,
        // right to left faces down. Swapping them would leave the winding against the normal
        // given.
        SweepBand(w, rings, {-hw, 0.f}, {hw, 0.f}, {0.f, 1.f}, u);  // top
        if (t > 0.f) {
            SweepBand(w, rings, {hw, -t}, {-hw, -t}, {0.f, -1.f}, u);    // bottom
            SweepBand(w, rings, {-hw, -t}, {-hw, 0.f}, {-1.f, 0.f}, u);  // left wall
            SweepBand(w, rings, {hw, 0.f}, {hw, -t}, {1.f, 0.f}, u);     // right wall
            // Cap takes the finished half width, so the ring's size is applied here; SweepBand
            // applies it by itself.
            Cap(w, rings.front(), hw * rings.front().size, t, -1.f, u);
            Cap(w, rings.back(), hw * rings.back().size, t, 1.f, u);
        }
    }

    // Runs last so that it covers everything appended above. Swapping two corners reverses a
    // triangle's winding, and the normals must turn with it or lighting would disagree with the
    // visible side.
    if (settings.flipFaces) {
        for (size_t i = 0; i + 2 < out.indices.size(); i += 3)
            std::swap(out.indices[i + 1], out.indices[i + 2]);
        for (Vec3& n : out.normals) n = -n;
    }
}

void SplinePathMesh::Build() {
    // Raised even when there is no spline, so that holders of the mesh also pick up the emptied
    // one.
    ++m_version;
    ++s_builds;
    SplineComputer* s = spline();
    if (!s) {
        m_mesh.Clear();
        return;
    }
    m_builtFromVersion = s->version();
    Generate(*s, m_settings, m_ClipFrom, m_ClipTo, transform()->worldToLocalMatrix(), m_mesh);
}

void SplinePathMesh::Awake() {
    // The base call may find the spline on this object, so it has to come before the build.
    SplineUser::Awake();
    Build();
}

void SplinePathMesh::LateUpdate() {
    if (!m_AutoUpdate) return;
    SplineComputer* s = spline();
    // Only the spline's version is compared. After a change to the settings, the clip range or the
    // object's transform, call Build.
    if (s && s->version() != m_builtFromVersion) Build();
}

void SplinePathMesh::Settings::Fields(FieldVisitor& f) {
    // Visits one field and, when reading, fails if the value is out of range. A field that cannot
    // be entered keeps its current value. Everything is tested as double so that float and int
    // fields share the same check.
    auto checked = [&f](const char* name, auto& value, bool ok(double), const char* expected) {
        if (!f.EnterField(name)) return;
        Visit(f, value);
        if (f.reading() && !ok(static_cast<double>(value))) f.Fail(expected);
        f.LeaveField();
    };
    f("m_Shape", shape);
    checked(
        "m_Width", width, [](double v) { return v > 0.0; }, "a width above 0");
    checked(
        "m_Thickness", thickness, [](double v) { return v >= 0.0; }, "a thickness of 0 or more");
    checked(
        "m_Radius", radius, [](double v) { return v > 0.0; }, "a radius above 0");
    checked(
        "m_Sides", sides, [](double v) { return v >= 3 && v <= MAX_SIDES; }, "from 3 to 256 sides");
    checked(
        "m_Rings", rings, [](double v) { return v == 0 || (v >= 2 && v <= MAX_RINGS); },
        "0 (one ring per spline sample) or from 2 to 100000 rings");
    f("m_Offset", offset);
    f("m_UvTiling", uvTiling);
    f("m_FlipFaces", flipFaces);
}

void SplinePathMesh::Fields(FieldVisitor& f) {
    SplineUser::Fields(f);
    m_settings.Fields(f);
    f("m_AutoUpdate", m_AutoUpdate);
}

}  // namespace engine
