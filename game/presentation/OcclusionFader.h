#pragma once
// Keeps the followed object in sight: each frame, once the camera rig has placed the main camera,
// it looks from there to m_Target and
// draws every mesh on that line see-through (m_FadedAlpha), until the line is clear of it again.
// Meshes under m_IgnoreRoot (the ball's own rig: its model, hook, rope, aim) never fade.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Vexlo::Tech {

class OcclusionFader : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    // Fades and restores for the view as it will be drawn this frame.
    void Look();

    // Whether the renderer is drawn faded right now.
    bool IsFaded(const engine::MeshRenderer* renderer) const;

    engine::Ref<engine::Transform> m_Target;
    engine::Ref<engine::Transform> m_IgnoreRoot;
    float m_FadedAlpha = 0.25f;
    // The line stops this far short of the target's centre (its radius).
    float m_TargetRadius = 0.5f;
    // Lines also run this far above and to each side of the centre line.
    float m_Margin = 0.5f;

private:
    struct Faded {
        engine::Ref<engine::MeshRenderer> renderer;
        std::vector<std::shared_ptr<engine::Material>> own;  // what it drew before
        bool stillHidden = false;
    };
    // Fades what `hits` holds that is not faded yet and keeps the faded ones faded.
    void Mark(const std::vector<engine::MeshRenderer*>& hits);
    void Fade(engine::MeshRenderer& r);
    static void Restore(Faded& f);

    std::vector<Faded> m_faded;
    // The centre line and the lines beside and above it.
    static constexpr int LINES = 4;
    std::vector<engine::MeshRenderer*> m_hits[LINES];
    const engine::Transform* m_eye = nullptr;  // the main camera of this frame's look
    int m_rigListener = 0;
};

}  // namespace Vexlo::Tech
