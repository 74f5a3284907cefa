#pragma once
// A thick line through points (ropes, aim guides): a strip that faces the camera, textured along
// its length, solid unless its material is transparent. The rope feeds it points every frame.
#include <vector>

#include "engine/data/Assets.h"
#include "engine/render/DynamicDrawable.h"
#include "engine/render/Material.h"
#include "engine/render/Ribbon.h"

namespace engine {

class LineRenderer final : public DynamicDrawable {
public:
    std::vector<Vec3> positions;  // world space, or the object's space when !useWorldSpace
    bool useWorldSpace = true;
    float startWidth = 0.1f;  // world units
    float endWidth = 0.1f;
    Vec4 startColor{1.f};
    Vec4 endColor{1.f};
    float textureTiling = 1.f;    // texture repeats per world unit along the line
    AssetRef<Material> material;  // _Color tints, _MainTex along the length, Transparent blends

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(n, 0)), Vec3(0.f)); }
    void SetPosition(int index, const Vec3& p);
    Vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vec3>& points) { positions.assign(points.begin(), points.end()); }
    // Sum of the segment lengths.
    float Length() const;

    void AppendGeometry(GeometryBuffer& out, const ViewInfo& view) override;
    void Fields(FieldVisitor& f) override;
    bool Recyclable() const override { return true; }
    void Recycle() override;

private:
    std::vector<RibbonPoint> m_scratch;
};

// The texture and blend a material gives dynamic geometry (white and `fallback` without one).
void DynamicLook(const Material* m, BlendMode fallback, std::shared_ptr<const Image>& texture,
                 BlendMode& blend, Vec4& tint);

}  // namespace engine
