/*
 * Builds the built-in shapes in CPU memory; the mesh-building code here makes no GL call. A shape
 * function creates a Builder, feeds it grids and discs, and ends with Done, which computes the
 * bounds and hands the mesh over. A grid calls back with u and v in [0, 1] for a position and a
 * normal, so a shape is mostly one small formula. Normals must point outwards, because the winding
 * of the triangles is derived from them.
 */
#include "engine/render/ProceduralMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Collects vertices and triangles; every triangle is turned to face the way its vertex normals
// point, so the shapes below need not get their winding right by hand.
struct Builder {
    std::unique_ptr<Mesh> mesh;
    explicit Builder(const char* name) : mesh(std::make_unique<Mesh>(name)) {}
    uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
        mesh->positions.push_back(p);
        mesh->normals.push_back(n);
        mesh->uvs.push_back(uv);
        return static_cast<uint32_t>(mesh->positions.size() - 1);
    }
    // Takes the corners in either order. The cross product gives the side that a, b, c faces; when
    // it disagrees with the sum of the three vertex normals, b and c are swapped, which reverses
    // the winding.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& p = mesh->positions;
        const auto& n = mesh->normals;
        const Vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        // The squared length of the cross product is four times the squared area, so corners that
        // coincide fall below the limit and add no indices. Their vertices stay in the mesh.
        if (glm::dot(face, face) < 1e-14f) return;  // collapsed (poles, apex)
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0.f) std::swap(b, c);
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    }
    // Splits along the a-c diagonal. At a sphere's pole two neighbouring corners meet, so one half
    // collapses and is dropped while the other still closes the cap.
    void QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A grid of (cols+1) x (rows+1) vertices from `at(u, v)`, u and v in [0, 1].
    template <class F>
    void Grid(int cols, int rows, F at) {
        // Indices start after the vertices already present, so several grids and discs can share
        // one mesh.
        const uint32_t base = static_cast<uint32_t>(mesh->positions.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols; ++c) {
                // `cols` and `rows` must be at least 1, as both are divisors. On a closed shape
                // the last column (u = 1) repeats the first one's position with its own uv, so the
                // texture does not run backwards across the seam.
                const float u = static_cast<float>(c) / static_cast<float>(cols);
                const float v = static_cast<float>(r) / static_cast<float>(rows);
                Vec3 p, n;
                at(u, v, p, n);
                Vertex(p, n, Vec2(u, v));
            }
        const auto idx = [&](int c, int r) { return base + static_cast<uint32_t>(r * (cols + 1) + c); };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                QuadFace(idx(c, r), idx(c + 1, r), idx(c + 1, r + 1), idx(c, r + 1));
    }
    // A flat disc at height y facing `normalY` (+1 or -1).
    void Disc(int segments, float radius, float y, float normalY) {
        // A fan around a centre vertex. The last step, s == segments, adds a new vertex at the
        // starting angle, so the fan closes without referring back to the first one. The uvs are
        // the circle inscribed in the unit square.
        const uint32_t centre = Vertex(Vec3(0, y, 0), Vec3(0, normalY, 0), Vec2(0.5f));
        uint32_t first = 0, prev = 0;
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.f * PI * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 p(std::cos(a) * radius, y, std::sin(a) * radius);
            const uint32_t v =
                Vertex(p, Vec3(0, normalY, 0), Vec2(0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f));
            if (s == 0)
                first = v;
            else
                Triangle(centre, prev, v);
            prev = v;
        }
        (void)first;
    }
    std::unique_ptr<Mesh> Done() {
        // Bounds need the complete vertex list, so this comes last. The move leaves the builder
        // without a mesh, and it must not be used again.
        mesh->RecalculateBounds();
        return std::move(mesh);
    }
};

// Point on the unit sphere, which is also its normal there. v runs from the +y pole (0) over the
// equator (0.5) to the -y pole (1); u = 0 lies on +x and u = 0.25 on +z.
Vec3 SpherePoint(float u, float v) {
    const float theta = v * PI, phi = u * 2.f * PI;
    return Vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
}
}  // namespace

const std::vector<std::string>& ProceduralMesh::ShapeNames() {
    // Lists one name per shape; the other spellings that Make accepts, "cube" and "rounded_box",
    // are left out.
    static const std::vector<std::string> names = {"box",   "sphere", "cylinder", "capsule",   "cone",
                                                   "torus", "plane",  "quad",     "roundedBox"};
    return names;
}

std::unique_ptr<Mesh> ProceduralMesh::Make(const std::string& shape) {
    if (shape == "box" || shape == "cube") return Box();
    if (shape == "sphere") return Sphere();
    if (shape == "cylinder") return Cylinder();
    if (shape == "capsule") return Capsule();
    if (shape == "cone") return Cone();
    if (shape == "torus") return Torus();
    if (shape == "plane") return Plane();
    if (shape == "quad") return Quad();
    if (shape == "roundedBox" || shape == "rounded_box") return RoundedBox();
    return nullptr;
}

std::unique_ptr<Mesh> ProceduralMesh::Box() {
    Builder b("box");
    // The six faces have four vertices each, 24 in all, since a corner needs a different normal on
    // each face it touches.
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.f, 1.f}) {
            Vec3 n(0.f);
            n[axis] = side;
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            b.Grid(1, 1, [&](float u, float v, Vec3& p, Vec3& nn) {
                // Puts the point on the face's plane, then fills the other two axes. For axis 1,
                // side +1, u = 0 and v = 1 this gives z = -0.5, x = 0.5 and y = 0.5.
                p = n * 0.5f;
                p[ua] = u - 0.5f;
                p[va] = v - 0.5f;
                nn = n;
            });
        }
    return b.Done();
}

std::unique_ptr<Mesh> ProceduralMesh::Sphere(int segments, int rings) {
    Builder b("sphere");
    b.Grid(segments, rings, [](float u, float v, Vec3& p, Vec3& n) {
        n = SpherePoint(u, v);
        p = n * 0.5f;
    });
    return b.Done();
}

std::unique_ptr<Mesh> ProceduralMesh::Cylinder(int segments) {
    Builder b("cylinder");
    // The wall is a single row from y = 1 down to y = -1. The caps bring their own rim vertices,
    // which keeps the edge hard.
    b.Grid(segments, 1, [](float u, float v, Vec3& p, Vec3& n) {
        const float a = u * 2.f * PI;
        n = Vec3(std::cos(a), 0.f, std::sin(a));
        p = Vec3(n.x * 0.5f, 1.f - 2.f * v, n.z * 0.5f);
    });
    b.Disc(segments, 0.5f, 1.f, 1.f);
    b.Disc(segments, 0.5f, -1.f, -1.f);
    return b.Done();
}

std::unique_ptr<Mesh> ProceduralMesh::Capsule(int segments, int rings) {
    Builder b("capsule");
    // Two hemispheres half a unit apart; the grid row between them is the straight part.
    const int half = rings / 2;
    // One row more than a sphere, because the middle row is used twice. With 16 rings, rows 8 and
    // 9 both give sphereV 0.5, one at y = 0.5 and the other at y = -0.5. An even `rings` puts this
    // doubled row on the equator.
    b.Grid(segments, rings + 1, [&](float u, float v, Vec3& p, Vec3& n) {
        // v is row / (rings + 1) in floats; rounding recovers the whole row number where
        // truncation could fall one short.
        const int row = static_cast<int>(std::lround(v * static_cast<float>(rings + 1)));
        const bool top = row <= half;
        const float sphereV = static_cast<float>(top ? row : row - 1) / static_cast<float>(rings);
        n = SpherePoint(u, sphereV);
        p = n * 0.5f + Vec3(0.f, top ? 0.5f : -0.5f, 0.f);
    });
    return b.Done();
}

std::unique_ptr<Mesh> ProceduralMesh::Cone(int segments) {
    Builder b("cone");
    // Side normals lean up by the slope (radius 0.5 over height 1).
    const float slope = 0.5f;
    b.Grid(segments, 1, [&](float u, float v, Vec3& p, Vec3& n) {
        const float a = u * 2.f * PI;
        // The side runs 0.5 outwards for 1 down, and (1, 0.5) is perpendicular to (0.5, -1). The
        // apex has one vertex per column, so each keeps the normal of its own direction.
        n = glm::normalize(Vec3(std::cos(a), slope, std::sin(a)));
        const float r = 0.5f * v;
        p = Vec3(std::cos(a) * r, 0.5f - v, std::sin(a) * r);
    });
    b.Disc(segments, 0.5f, -0.5f, -1.f);
    return b.Done();
}

std::unique_ptr<Mesh> ProceduralMesh::Torus(float ringRadius, float tubeRadius, int segments, int sides) {
    Builder b("torus");
    b.Grid(segments, sides, [&](float u, float v, Vec3& p, Vec3& n) {
        const float a = u * 2.f * PI, t = v * 2.f * PI;
        const Vec3 ring(std::cos(a), 0.f, std::sin(a));
        // t goes round the tube, starting at its outermost point. With the default radii the torus
        // reaches from 0.35 - 0.15 = 0.2 to 0.35 + 0.15 = 0.5 from the axis.
        n = ring * std::cos(t) + Vec3(0.f, std::sin(t), 0.f);
        p = ring * ringRadius + n * tubeRadius;
    });
    return b.Done();
}

std::unique_ptr<Mesh> ProceduralMesh::Plane(int cells) {
    Builder b("plane");
    b.Grid(cells, cells, [](float u, float v, Vec3& p, Vec3& n) {
        // The size is fixed at 10; `cells` changes only how finely it is divided.
        p = Vec3((u - 0.5f) * 10.f, 0.f, (v - 0.5f) * 10.f);
        n = Vec3(0, 1, 0);
    });
    return b.Done();
}

std::unique_ptr<Mesh> ProceduralMesh::Quad() {
    Builder b("quad");
    b.Grid(1, 1, [](float u, float v, Vec3& p, Vec3& n) {
        p = Vec3(u - 0.5f, 0.5f - v, 0.f);
        n = Vec3(0, 0, -1);
    });
    // Images are stored top row first, so v = 0 at the top reads upright from the front.
    return b.Done();
}

std::unique_ptr<Mesh> ProceduralMesh::RoundedBox(float radius, int steps) {
    Builder b("roundedBox");
    // The limit keeps `inner` from going negative. At 0.5 the inner box shrinks to a point and the
    // result is a sphere.
    const float r = Clamp(radius, 0.f, 0.5f);
    const float inner = 0.5f - r;
    // At least 1, because coord divides by it. The default 8 steps give arc 4 and 9 columns, so
    // 100 vertices per face.
    const int arc = std::max(steps / 2, 1);
    const int cols = 2 * arc + 1;
    // Grid index to a face coordinate: `arc` rows on each rounded band, evenly spaced in angle
    // (each face carries half of the 90 degree turn), one flat row across the middle.
    const auto coord = [&](float t) {
        // With radius 0.12 and arc 4, index 0 gives -0.5, 4 gives -0.38, 5 gives 0.38 and 9 gives
        // 0.5. The tangent turns equal angles into distances along the face.
        const int i = static_cast<int>(std::lround(t * static_cast<float>(cols)));
        if (i <= arc)
            return -(inner +
                     r * std::tan(static_cast<float>(arc - i) / static_cast<float>(arc) * PI * 0.25f));
        return inner + r * std::tan(static_cast<float>(i - arc - 1) / static_cast<float>(arc) * PI * 0.25f);
    };
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.f, 1.f}) {
            Vec3 face(0.f);
            face[axis] = side;
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            b.Grid(cols, cols, [&](float u, float v, Vec3& p, Vec3& n) {
                Vec3 cube = face * 0.5f;
                cube[ua] = coord(u);
                cube[va] = coord(v);
                // Pull the cube's point onto a box of half size `inner` grown by r.
                const Vec3 core = glm::clamp(cube, Vec3(-inner), Vec3(inner));
                const Vec3 d = cube - core;
                // With a radius of 0 the point already lies on the inner box and `d` has no
                // direction, so the face's own normal is used.
                n = glm::dot(d, d) > 1e-12f ? glm::normalize(d) : face;
                p = core + n * r;
            });
        }
    return b.Done();
}

}  // namespace engine
