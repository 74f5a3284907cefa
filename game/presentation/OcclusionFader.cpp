#include "game/presentation/OcclusionFader.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RendererQuery.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(OcclusionFader)

namespace {
// A renderer recoloured on its own (a copy of its material) is left as it is: fading and
// restoring it would lose that colour.
bool HasOwnCopy(const engine::MeshRenderer& r) {
    const engine::Material* shared = r.sharedMaterial() ? r.sharedMaterial() : engine::DefaultMaterial();
    return r.MaterialAt(0) != shared;
}
}  // namespace

void OcclusionFader::Fields(engine::FieldVisitor& f) {
    f("m_Target", m_Target);
    f("m_IgnoreRoot", m_IgnoreRoot);
    f("m_FadedAlpha", m_FadedAlpha);
    f("m_TargetRadius", m_TargetRadius);
    f("m_Margin", m_Margin);
}

bool OcclusionFader::IsFaded(const engine::MeshRenderer* renderer) const {
    return std::any_of(m_faded.begin(), m_faded.end(),
                       [renderer](const Faded& f) { return f.renderer.Get() == renderer; });
}

void OcclusionFader::OnEnable() {
    // Fading changes only the picture: with no frame drawn there is nothing to keep in sight.
    if (!engine::Runtime::Get().options().drawsFrames) return;
    if (engine::CameraRig* rig = engine::CameraRig::Find())
        m_rigListener = rig->AddAfterApply([this] { Look(); });
}

void OcclusionFader::Look() {
    engine::Transform* target = m_Target.Get();
    const engine::Camera* cam = engine::Camera::main();
    if (!target || !cam) return;
    m_eye = cam->transform();
    const engine::Vec3 eye = m_eye->position();
    const engine::Vec3 to = target->position() - eye;
    const float length = glm::length(to);
    if (length <= m_TargetRadius) return;
    for (Faded& f : m_faded) f.stillHidden = false;
    // Lines to the centre and to points beside and above it, so the whole ball shows and a piece
    // fades a little before it reaches the centre line.
    const engine::Vec3 end = eye + to * ((length - m_TargetRadius) / length);
    const engine::Vec3 up = cam->transform()->up() * m_Margin;
    const engine::Vec3 right = cam->transform()->right() * m_Margin;
    // Not below: a ball resting on the track would fade the track it rests on.
    const engine::Vec3 shifts[LINES] = {engine::Vec3(0.f), up, right, -right};
    engine::Segment lines[LINES];
    for (int i = 0; i < LINES; ++i) lines[i] = {eye + shifts[i], end + shifts[i]};
    engine::RenderersOnSegments(lines, m_hits);
    for (const auto& hits : m_hits) Mark(hits);
    for (Faded& f : m_faded)
        if (!f.stillHidden) Restore(f);
    m_faded.erase(
        std::remove_if(m_faded.begin(), m_faded.end(), [](const Faded& f) { return !f.stillHidden; }),
        m_faded.end());
}

void OcclusionFader::Mark(const std::vector<engine::MeshRenderer*>& hits) {
    const engine::Transform* ignore = m_IgnoreRoot.Get();
    for (engine::MeshRenderer* r : hits) {
        if (ignore && r->transform()->IsChildOf(ignore)) continue;
        if (r->transform()->IsChildOf(m_eye)) continue;  // what rides on the camera (overlays)
        auto it = std::find_if(m_faded.begin(), m_faded.end(),
                               [r](const Faded& f) { return f.renderer.Get() == r; });
        if (it != m_faded.end()) {
            it->stillHidden = true;
        } else if (!r->MaterialAt(0)->isTransparent() && !HasOwnCopy(*r)) {
            Fade(*r);
        }
    }
}

void OcclusionFader::OnDisable() {
    if (engine::CameraRig* rig = engine::CameraRig::Find(); rig && m_rigListener)
        rig->RemoveAfterApply(m_rigListener);
    m_rigListener = 0;
    for (Faded& f : m_faded) Restore(f);
    m_faded.clear();
}

void OcclusionFader::Fade(engine::MeshRenderer& r) {
    Faded f;
    f.renderer = &r;
    f.stillHidden = true;
    std::vector<std::shared_ptr<engine::Material>> seeThrough;
    for (size_t i = 0; i < r.materialCount(); ++i) {
        const engine::Material* drawn = r.MaterialAt(i);
        f.own.push_back(i < r.sharedMaterials().size() ? r.sharedMaterials()[i].shared() : nullptr);
        auto copy = drawn->Clone();
        copy->shader = engine::ShaderKind::Transparent;
        engine::Vec4 c = copy->color();
        c.w *= m_FadedAlpha;
        copy->SetColor(c);
        seeThrough.push_back(std::move(copy));
    }
    r.SetSharedMaterials(std::move(seeThrough));
    m_faded.push_back(std::move(f));
}

void OcclusionFader::Restore(Faded& f) {
    engine::MeshRenderer* r = f.renderer.Get();
    if (!r) return;
    // A renderer that drew the default look had no shared material: an empty list restores it.
    std::vector<std::shared_ptr<engine::Material>> own;
    for (auto& m : f.own)
        if (m) own.push_back(m);
    r->SetSharedMaterials(std::move(own));
}

}  // namespace Vexlo::Tech
