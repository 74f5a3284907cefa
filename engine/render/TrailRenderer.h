#pragma once
// A fading ribbon behind a moving object: points are dropped as the object moves and expire
// after `time` seconds. Hidden with its object; showing it again starts a fresh trail.
#include <vector>

#include "engine/data/Assets.h"
#include "engine/render/DynamicDrawable.h"
#include "engine/render/Material.h"
#include "engine/render/Ribbon.h"

namespace engine {

class TrailRenderer final : public DynamicDrawable {
public:
    static constexpr size_t MAX_POINTS = 256;

    float time = 0.5f;                                                        // seconds a point lives
    float startWidth = 0.4f;                                                  // at the object
    float endWidth = 0.f;                                                     // at the oldest point
    std::vector<Vec4> colorGradient = {Vec4(1.f), Vec4(1.f, 1.f, 1.f, 0.f)};  // new to old
    float minVertexDistance = 0.1f;  // world units between dropped points
    bool emitting = true;
    AssetRef<Material> material;

    // Forgets every point.
    void Clear();
    size_t pointCount() const { return m_points.size(); }

    void OnEnable() override;
    void LateUpdate() override;
    void AppendGeometry(GeometryBuffer& out, const ViewInfo& view) override;
    void Fields(FieldVisitor& f) override;

private:
    struct Point {
        Vec3 position;
        double born;
    };
    void Expire(double now);
    std::vector<Point> m_points;  // oldest first
    std::vector<RibbonPoint> m_scratch;
};

}  // namespace engine
