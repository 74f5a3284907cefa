/*
 * Ties a mesh and its materials to an object and gives the renderer their world bounds. The mesh
 * pointer and its name are set together, because Fields passes on only the name and a copy finds
 * the mesh again through MeshLibrary. Slot 0 can be covered by a private material copy, which
 * lasts until that slot is set, fields are read or the renderer is recycled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/data/ContentError.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/InstanceList.h"
#include "engine/render/MeshLibrary.h"

namespace engine {

ENGINE_COMPONENT(MeshRenderer)

Material* DefaultMaterial() {
    // Built on the first call and shared, so a change to it shows on every renderer that falls
    // back to it.
    static const std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>(ShaderKind::Lit);
        mat->SetColor("_Color", Vec4(1.f));
        return mat;
    }();
    return m.get();
}

MeshRenderer::MeshRenderer() {
    InstanceList<MeshRenderer>::Add(this);
}
MeshRenderer::~MeshRenderer() {
    InstanceList<MeshRenderer>::Remove(this);
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
    m_mesh = std::move(mesh);
    m_sphereCache.valid = false;
    // Uses m_mesh because the parameter has been moved from. Registering lets Fields hand a mesh
    // made in code to a copy by name.
    m_meshName = MeshLibrary::Register(m_mesh);
}

void MeshRenderer::SetMesh(const std::string& name) {
    // Comes first because it may throw: an unknown name then leaves the old mesh, name and cache
    // as they were.
    m_mesh = MeshLibrary::Get(name);
    m_sphereCache.valid = false;
    m_meshName = name;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m, size_t index) {
    // Slots skipped by a high index stay empty, and MaterialAt draws them with the default
    // material.
    if (m_materials.size() <= index) m_materials.resize(index + 1);
    m_materials[index] = AssetRef<Material>(std::move(m));
    // The private copy was made from the old material and would hide the new one. Do not keep a
    // pointer from material() past this.
    if (index == 0) m_instance.reset();
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials.clear();
    for (auto& m : materials) m_materials.emplace_back(std::move(m));
    m_instance.reset();
}

// Clears what one use left behind; the mesh and the shared materials are not touched here.
void MeshRenderer::Recycle() {
    m_instance.reset();
    m_sphereCache = SphereCache{};
    // Last in the list, where a new renderer would be.
    InstanceList<MeshRenderer>::Remove(this);
    InstanceList<MeshRenderer>::Add(this);
}

Material* MeshRenderer::material() {
    if (!m_instance) {
        const Material* source = sharedMaterial() ? sharedMaterial() : DefaultMaterial();
        m_instance = source->Clone();
    }
    return m_instance.get();
}

Material* MeshRenderer::MaterialAt(size_t index) const {
    if (index == 0 && m_instance) return m_instance.get();
    if (index < m_materials.size() && m_materials[index]) return m_materials[index].Get();
    return DefaultMaterial();
}

Vec4 MeshRenderer::WorldBoundingSphere() const {
    return WorldBoundingSphere(transform()->ChainStamp());
}

// The stamp must be the transform chain's current one, since the result is cached under it. A
// moved parent, another mesh or a new mesh version each cause a fresh calculation.
Vec4 MeshRenderer::WorldBoundingSphere(uint64_t stamp) const {
    if (!m_mesh) return Vec4(transform()->position(), 0.f);
    SphereCache& cache = m_sphereCache;
    if (cache.valid && cache.chainStamp == stamp && cache.mesh == m_mesh.get() &&
        cache.meshVersion == m_mesh->version())
        return cache.sphere;
    const Mat4 world = transform()->localToWorldMatrix();
    const MeshBounds& b = m_mesh->bounds();
    const Vec3 centre = Vec3(world * Vec4(b.center, 1.f));
    // The matrix columns are the scaled local axes, and the longest sets the radius: scale (1, 3,
    // 2) turns radius 2 into 6.
    const float scale =
        std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
    cache = {Vec4(centre, b.Radius() * scale), stamp, m_mesh->version(), m_mesh.get(), true};
    return cache.sphere;
}

MeshBounds MeshRenderer::WorldBounds() const {
    MeshBounds out;
    out.center = transform()->position();
    if (!m_mesh) return out;
    // Example: half sizes (2, 1, 1) turned 90 degrees about y give world half sizes (1, 1, 2).
    const Mat4 world = transform()->localToWorldMatrix();
    const MeshBounds& b = m_mesh->bounds();
    out.center = Vec3(world * Vec4(b.center, 1.f));
    // Extents of a turned box: each world axis sums the absolute projections of the local ones.
    for (int axis = 0; axis < 3; ++axis)
        out.extents[axis] = std::abs(world[0][axis]) * b.extents.x + std::abs(world[1][axis]) * b.extents.y +
                            std::abs(world[2][axis]) * b.extents.z;
    return out;
}

void MeshRenderer::Fields(FieldVisitor& f) {
    if (f.EnterField("mesh")) {
        // Visited as a copy, so a name that fails to load does not replace the current one.
        std::string name = m_meshName;
        Visit(f, name);
        if (f.reading()) {
            try {
                if (name.empty()) {
                    m_mesh.reset();
                    m_meshName.clear();
                } else {
                    SetMesh(name);
                }
            } catch (const ContentError& e) {
                f.Fail(std::string("a mesh: ") + e.what());
            }
        }
        f.LeaveField();
    }
    f("materials", m_materials);
    if (f.EnterShorthandField("material")) {
        // Shorthand for a single material.
        AssetRef<Material> one;
        Visit(f, one);
        // Replaces the whole list, so the shorthand wins when "materials" is given too.
        m_materials.assign(1, one);
        f.LeaveField();
    }
    if (f.reading()) m_instance.reset();
}

}  // namespace engine
