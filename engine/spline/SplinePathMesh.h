#pragma once
// Sweeps a profile along a spline into mesh data for the renderer and a mesh collider: a flat
// strip (a slide's surface, the finish line), a strip with thickness (a slab), or a tube.
// Vertices are in the local space of this component's object, so the mesh sits where the
// spline is while the object carries it.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/EnumTraits.h"
#include "engine/spline/MeshData.h"
#include "engine/spline/SplineUser.h"

namespace engine {

class SplineComputer;

enum class PathMeshShape { Strip, Tube };

class SplinePathMesh : public SplineUser {
public:
    struct Settings {
        PathMeshShape shape = PathMeshShape::Strip;
        float width = 1.f;        // strip width at size 1 (scaled by each point's size)
        float thickness = 0.f;    // strip slab depth below the curve; 0: a single surface
        float radius = 0.5f;      // tube radius at size 1
        int sides = 8;            // tube sides
        int rings = 0;            // cross-sections along the curve; 0: one per spline sample
        Vec3 offset{0.f};         // profile offset in the curve's frame (right, up, forward)
        Vec2 uvTiling{1.f, 1.f};  // u repeats across the profile, v repeats per world unit along
        bool flipFaces = false;   // faces (and normals) point inward: the inside of a tube

        void Fields(FieldVisitor& f);
    };

    // Sweeps `settings` along `spline` over [from, to] into `out`, positions taken through
    // `worldToLocal`. Reuses `out`'s storage.
    static void Generate(const SplineComputer& spline, const Settings& settings, double from, double to,
                         const Mat4& worldToLocal, MeshData& out);

    // Regenerates the mesh from the spline now.
    void Build();
    const MeshData& mesh() const { return m_mesh; }
    // Increases on every build, so holders of the mesh know to upload it again.
    uint64_t version() const { return m_version; }
    // Builds made by every path mesh so far: a holder that saw this count has nothing new to take.
    static uint64_t BuildsSoFar() { return s_builds; }
    Settings& settings() { return m_settings; }
    // Rebuild whenever the spline's shape changes (checked once a frame, in LateUpdate).
    void SetAutoUpdate(bool autoUpdate) { m_AutoUpdate = autoUpdate; }

    void Awake() override;
    void LateUpdate() override;
    void Fields(FieldVisitor& f) override;

private:
    Settings m_settings;
    bool m_AutoUpdate = false;
    MeshData m_mesh;
    uint64_t m_version = 0;
    uint64_t m_builtFromVersion = 0;
    static inline uint64_t s_builds = 0;
};

}  // namespace engine

ENGINE_ENUM(engine::PathMeshShape, Strip, Tube)
