#pragma once
// Draws a mesh with one or more materials at its object's transform. Content names the mesh
// ("mesh": "sphere" or "meshes/flag.obj") and the shared materials ("materials": [...]).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer final : public Component {
public:
    bool HasFrameHooks() const override { return false; }
    MeshRenderer();
    ~MeshRenderer() override;

    Mesh* mesh() const { return m_mesh.get(); }
    const std::string& meshName() const { return m_meshName; }
    void SetMesh(std::shared_ptr<Mesh> mesh);
    // By content name; throws ContentError for an unknown one.
    void SetMesh(const std::string& name);

    // The shared materials; each draws the mesh once, in order. None: plain white lit.
    const std::vector<AssetRef<Material>>& sharedMaterials() const { return m_materials; }
    Material* sharedMaterial() const { return m_materials.empty() ? nullptr : m_materials[0].Get(); }
    void SetSharedMaterial(std::shared_ptr<Material> m, size_t index = 0);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of its first material, made on first use: changing it recolours
    // only this renderer.
    Material* material();
    // The material drawn at `index` (the own copy for 0 once made), never null.
    Material* MaterialAt(size_t index) const;
    size_t materialCount() const { return std::max<size_t>(m_materials.size(), 1); }

    // World-space bounding sphere for culling: centre and radius.
    Vec4 WorldBoundingSphere() const;
    // The same, given the transform's ChainStamp() the caller has just read.
    Vec4 WorldBoundingSphere(uint64_t chainStamp) const;
    // World-space axis-aligned box around the mesh (zero size without a mesh).
    MeshBounds WorldBounds() const;

    void Fields(FieldVisitor& f) override;
    bool Recyclable() const override { return true; }
    void Recycle() override;

private:
    std::shared_ptr<Mesh> m_mesh;
    std::string m_meshName;
    std::vector<AssetRef<Material>> m_materials;
    std::shared_ptr<Material> m_instance;
    // The last world sphere, kept while the transform chain and the mesh stay as they were.
    struct SphereCache {
        Vec4 sphere{0.f};
        uint64_t chainStamp = 0;
        uint64_t meshVersion = 0;
        const Mesh* mesh = nullptr;
        bool valid = false;
    };
    mutable SphereCache m_sphereCache;
};

// The look of a renderer without materials.
Material* DefaultMaterial();

}  // namespace engine
