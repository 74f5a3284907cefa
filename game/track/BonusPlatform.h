#pragma once
// One multiplier platform of the bonus finish, labelled "x" and its multiplier. It may bob up
// and down; the player's hook landing on it stops it (a moving one also leaves the platform
// layer) and asks the ball to land.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Assets.h"
#include "engine/tween/Tween.h"

namespace engine {
class Material;
class MeshRenderer;
class TextMesh;
}  // namespace engine
namespace Vexlo::Tech {
class HapticManager;
}

class BonusPlatform : public engine::Component {
public:
    static constexpr const char* MOVE_TWEEN_ID = "BonusMove";

    void Fields(engine::FieldVisitor& f) override;
    void Start() override;
    void OnDisable() override;

    // Called by the player's hook when it lands here.
    void OnPlayerHit();
    void AssignRandomValue(int multiplier);
    void UpdateText();
    void ChangeColor(const engine::AssetRef<engine::Material>& material);

    bool IsMoving() const { return m_IsMoving; }
    bool IsMotionRunning() const { return m_Tween.IsPlaying(); }
    bool WasHit() const { return m_WasHit; }

    engine::Ref<engine::MeshRenderer> Renderer;
    engine::Ref<engine::TextMesh> Text;
    int Multiplier = 1;
    bool m_IsMoving = false;
    engine::Vec2 m_YPosMinMax{1.f, 2.f};

private:
    engine::Tween m_Tween;
    bool m_WasHit = false;
    engine::Ref<Vexlo::Tech::HapticManager> m_HapticManager;
};
