#pragma once
// A gate on the track. The level build registers it with the CheckpointManager, which numbers
// it; the first time a ball passes, the ball's respawn point may move here, and for the player
// the gate raises its flags, plays its effect and wobbles its caption.
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
class TextMesh;
class Transform;
}  // namespace engine
namespace Vexlo::Tech {
class HapticManager;
}
class CheckpointManager;
class IBall;

class Checkpoint : public engine::Component {
public:
    // The caption's flash colour and the sizes of its wobble.
    float m_CaptionColorSeconds = 0.5f;
    float m_CaptionPunchDegrees = 30.f;  // turn of the caption's punch (degrees)
    float m_CaptionPunchSeconds = 0.3f;  // seconds of that punch
    int m_CaptionPunchVibrato = 20;  // shakes in that punch
    float m_CaptionScale = 1.2f;  // how much the caption grows when passed
    float m_CaptionScaleSeconds = 0.3f;  // seconds it takes to grow and to shrink back
    // How long a flag takes to swing up.
    float m_FlagUpSeconds = 0.4f;

    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Place in the level's checkpoint list, counting from 1 (0 before registration).
    int OrderedIndex() const { return m_OrderedIndex; }
    void SetOrderedIndex(int index) { m_OrderedIndex = index; }
    // World position a ball respawns at.
    engine::Vec3 GetBallSpawnPos() const;

    // A ball went through the gate. Each ball counts once, a ball riding the rocket not at all;
    // true when the player's ball made this its new respawn point (the caller then sends the
    // ball's copy to the life panel).
    bool OnBallEntered(IBall& ball, const std::string& ballKey, bool isRidingRocket);

    // Raises both flags and hides the waiting look.
    void ActivateCheckpoint();
    void AnimateCaption();

private:
    int m_OrderedIndex = 0;
    engine::Ref<engine::Transform> m_BallSpawnLocalPosTM;
    engine::Ref<engine::ParticleSystem> m_VFX;
    engine::Ref<engine::Transform> m_LeftFlagAnim;
    engine::Ref<engine::Transform> m_RightFlagAnim;
    engine::Ref<engine::GameObject> m_CheckpointParticle;
    engine::Ref<engine::GameObject> m_CheckpointDisplayPlane;
    engine::Ref<engine::TextMesh> m_CheckpointDisplayTM;
    engine::Ref<CheckpointManager> m_CheckpointManager;
    std::set<IBall*> m_HandledBallSet;
    engine::Ref<Vexlo::Tech::HapticManager> m_HapticManager;
};
