/*
 * Turns a list of points into a camera-facing strip in the frame's geometry buffer. AppendGeometry
 * gets texture, blend and tint from DynamicLook, converts the points to world space, and blends
 * width and colour by distance along the line. It then opens a batch and lets Ribbon::Append build
 * the strip from m_scratch, which is refilled on each call.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/TextureLibrary.h"

namespace engine {

ENGINE_COMPONENT(LineRenderer)

void DynamicLook(const Material* m, BlendMode fallback, std::shared_ptr<const Image>& texture,
                 BlendMode& blend, Vec4& tint) {
    // A missing material and a material without this texture both end up with white, so the tint
    // shows unaltered.
    texture = m ? m->GetTexture("_MainTex") : nullptr;
    if (!texture) texture = TextureLibrary::White();
    tint = m ? m->GetColor("_Color") : Vec4(1.f);
    // The four shader kinds each set a blend below, so the fallback survives only when there is no
    // material.
    blend = fallback;
    if (m && m->shader == ShaderKind::Transparent) blend = BlendMode::Alpha;
    if (m && m->shader == ShaderKind::Additive) blend = BlendMode::Additive;
    if (m && (m->shader == ShaderKind::Lit || m->shader == ShaderKind::Unlit)) blend = BlendMode::Opaque;
}

void LineRenderer::SetPosition(int index, const Vec3& p) {
    // An index out of range is ignored here, and GetPosition answers it with the origin.
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vec3(0.f);
}

float LineRenderer::Length() const {
    float len = 0.f;
    for (size_t i = 1; i < positions.size(); ++i) len += glm::length(positions[i] - positions[i - 1]);
    return len;
}

void LineRenderer::AppendGeometry(GeometryBuffer& out, const ViewInfo& view) {
    if (positions.size() < 2) return;
    std::shared_ptr<const Image> texture;
    BlendMode blend;
    Vec4 tint;
    DynamicLook(material.Get(), BlendMode::Opaque, texture, blend, tint);
    const Mat4 toWorld = useWorldSpace ? Mat4(1.f) : transform()->localToWorldMatrix();
    // The floor avoids dividing by zero when all points coincide; t is then 0 and the start values
    // apply.
    const float total = std::max(Length(), 1e-6f);
    m_scratch.clear();
    float along = 0.f;
    Vec3 sum(0.f);
    for (size_t i = 0; i < positions.size(); ++i) {
        if (i > 0) along += glm::length(positions[i] - positions[i - 1]);
        // Measured by distance, not by point number: points at 0, 1 and 4 along a line give t = 0,
        // 0.25 and 1.
        const float t = along / total;
        const Vec3 p = useWorldSpace ? positions[i] : Vec3(toWorld * Vec4(positions[i], 1.f));
        sum += p;
        m_scratch.push_back(
            {p, LerpUnclamped(startWidth, endWidth, t), glm::mix(startColor, endColor, t) * tint});
    }
    // The whole line sorts as one item, at the depth of its average point.
    out.Begin(texture, blend, view.Depth(sum / static_cast<float>(positions.size())));
    Ribbon::Append(out, view, m_scratch.data(), m_scratch.size(), textureTiling);
}

void LineRenderer::Recycle() {
    m_scratch.clear();
    RejoinDrawOrder();
}

// m_scratch is left out because it is derived from these fields on each draw.
void LineRenderer::Fields(FieldVisitor& f) {
    f("positions", positions);
    f("useWorldSpace", useWorldSpace);
    f("startWidth", startWidth);
    f("endWidth", endWidth);
    f("startColor", startColor);
    f("endColor", endColor);
    f("textureTiling", textureTiling);
    f("material", material);
}

}  // namespace engine
