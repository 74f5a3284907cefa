/*
 * Records where a moving object has been and draws the path as a ribbon that fades with age.
 * LateUpdate expires old points, then adds one when the object has moved far enough;
 * AppendGeometry turns the points left into ribbon points, newest first. Both read the runtime's
 * game clock, so a point's age stops growing whenever that clock does.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/ColorGradient.h"
#include "engine/render/LineRenderer.h"

namespace engine {

ENGINE_COMPONENT(TrailRenderer)

void TrailRenderer::Clear() {
    m_points.clear();
}

void TrailRenderer::OnEnable() {
    m_points.reserve(MAX_POINTS);
    Clear();
}

void TrailRenderer::Expire(double now) {
    // Points are stored oldest first, so the expired ones form a prefix that one erase can remove.
    size_t drop = 0;
    while (drop < m_points.size() && now - m_points[drop].born > time) ++drop;
    if (drop) m_points.erase(m_points.begin(), m_points.begin() + static_cast<std::ptrdiff_t>(drop));
}

void TrailRenderer::LateUpdate() {
    // A trail is only drawn: a run that draws no frames keeps no points.
    if (!Runtime::Get().options().drawsFrames) return;
    const double now = Runtime::Get().time().time;
    Expire(now);
    // Expiry runs before this test, so a trail that stops emitting still fades away.
    if (!emitting) return;
    const Vec3 p = transform()->position();
    if (!m_points.empty() && glm::length(p - m_points.back().position) < minVertexDistance) return;
    // When full, the oldest point makes room, which shortens the tail rather than leaving a gap at
    // the object.
    if (m_points.size() >= MAX_POINTS) m_points.erase(m_points.begin());
    m_points.push_back({p, now});
}

void TrailRenderer::AppendGeometry(GeometryBuffer& out, const ViewInfo& view) {
    if (m_points.empty()) return;
    const double now = Runtime::Get().time().time;
    std::shared_ptr<const Image> texture;
    BlendMode blend;
    Vec4 tint;
    DynamicLook(material.Get(), BlendMode::Alpha, texture, blend, tint);
    if (blend == BlendMode::Opaque) blend = BlendMode::Alpha;  // a trail always fades
    m_scratch.clear();
    // Keeps the division below finite when `time` is 0.
    const float life = std::max(time, 1e-4f);
    // Newest first, starting at the object itself so the trail never lags behind it.
    const Vec3 head = transform()->position();
    if (emitting) m_scratch.push_back({head, startWidth, SampleGradient(colorGradient, 0.f) * tint});
    for (size_t i = m_points.size(); i-- > 0;) {
        const float age = Clamp01(static_cast<float>(now - m_points[i].born) / life);
        // Skips a point that coincides with the last one kept, as it would give the ribbon a
        // segment without direction.
        if (!m_scratch.empty() && glm::length(m_points[i].position - m_scratch.back().position) < 1e-5f)
            continue;
        m_scratch.push_back({m_points[i].position, LerpUnclamped(startWidth, endWidth, age),
                             SampleGradient(colorGradient, age) * tint});
    }
    out.Begin(texture, blend, view.Depth(head));
    Ribbon::Append(out, view, m_scratch.data(), m_scratch.size(), 1.f);
}

void TrailRenderer::Fields(FieldVisitor& f) {
    f("time", time);
    f("startWidth", startWidth);
    f("endWidth", endWidth);
    f("colorGradient", colorGradient);
    f("minVertexDistance", minVertexDistance);
    f("emitting", emitting);
    f("material", material);
}

}  // namespace engine
