#pragma once
// An articulated body: bones (rigid bodies tied to their parent bone by joints) whose muscles
// drive each joint toward a procedural pose, standing or walking. Alive, the root bone is held by
// whoever moves it and the muscles keep the figure up; pin weight 0 lets a bone go limp and 1
// holds it to the pose again. Dead, the root is released and every muscle lets go for good.
//
// The pose: each bone turns from its rest pose (the pose it was built in) about its swing axis,
// given in the rag-doll's own space, by its stand angle plus, while walking, its walk angle times
// sin(gait phase + its phase offset). Opposite phases on the two legs and arms make a gait.
//
// A pinned bone whose parent is held too is posed outright: kinematic, put where the pose and its
// joint say, so a standing or walking figure costs the solver nothing. A bone that lets go (pin
// weight below 1, or a parent that let go) is a dynamic body on its joint again, its muscle pulling
// it back toward the pose; it is posed outright again once it is back within a few degrees of it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/EnumTraits.h"

namespace engine {

class Joint;
class Rigidbody;

enum class RagdollState { Alive, Dead };

class Ragdoll : public Component {
public:
    struct Bone {
        Ref<Rigidbody> Body;
        Ref<engine::Joint> Joint;       // ties the bone to its parent bone; none on the root
        Vec3 SwingAxis{1.f, 0.f, 0.f};  // rag-doll space
        float StandAngle = 0.f;         // degrees
        float WalkAngle = 0.f;          // degrees of swing either way while walking
        float WalkPhase = 0.f;          // degrees added to the gait phase
        void Fields(FieldVisitor& f);
    };

    // A muscle: drives its bone's joint toward the pose, with a strength scaled by its pin weight.
    struct Muscle {
        Rigidbody* body = nullptr;
        Rigidbody* parent = nullptr;
        float pinWeight = 1.f;                  // 0: free, 1: pinned to the pose
        Quat restRelative{1.f, 0.f, 0.f, 0.f};  // parent^-1 * bone, as built
        const Bone* bone = nullptr;
        bool posed = false;               // kinematic, put in the pose outright
        bool canPose = false;             // its joint is one the pose knows how to place
        bool turns = true;                // false on a weld: the bone keeps its rest turn
        Vec3 anchor{0.f};                 // the joint's pivot in the bone's space (scaled)
        Vec3 pivotInParent{0.f};          // the same point in the parent's space, as built
    };

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void FixedUpdate() override;

    RagdollState state() const { return m_state; }
    // Dead releases the root and every muscle; there is no way back.
    void SetState(RagdollState state);
    // The muscle that moves `body`, or null when the body is not one of the bones (or is the root).
    Muscle* GetMuscle(const Rigidbody* body);
    // Lets go at once of the posed bones whose pins dropped (and of theirs below), so that a push
    // given now moves them; otherwise that happens at the next physics step.
    void ApplyPins();
    void SetWalking(bool walking) { m_walking = walking; }
    bool walking() const { return m_walking; }
    Rigidbody* root() const;
    const std::vector<Muscle>& muscles() const { return m_muscles; }

    std::vector<Bone> m_Bones;           // the first is the root
    float m_GaitCyclesPerSecond = 0.6f;  // full strides per second while walking
    float m_ResponseTime = 0.12f;        // seconds a muscle takes to close most of its error
    float m_MaxMotorImpulse = 400.f;     // per step, at pin weight 1 (N m s)
    bool m_PoseOutright = true;          // false: every bone is a body driven by its muscle
    float m_PoseCatchDegrees = 6.f;      // a loose bone this close to its pose is posed outright
    float m_DeadSleepSpeed = 0.3f;       // a dead figure slower than this (u/s, rad/s) goes to sleep

private:
    Quat TargetRelative(const Muscle& m, const Quat& rootRotation) const;
    void Drive(Muscle& m, float dt);
    // Whether the muscle's bone is posed outright this step, and its kinematic switch to match;
    // true when that changed.
    bool UpdatePosed(Muscle& m, bool first);
    void Pose(const Muscle& m, const Quat& rootRotation) const;
    bool Held(const Rigidbody* body) const;
    // The turn from the bone's pose now to the pose it aims for, in its parent's space.
    Quat PoseError(const Muscle& m, const Quat& rootRotation) const;
    float ErrorDegrees(const Muscle& m, const Quat& rootRotation) const;

    std::vector<Muscle> m_muscles;
    RagdollState m_state = RagdollState::Alive;
    bool m_walking = false;
    bool m_started = false;
    float m_phase = 0.f;                  // radians
    Quat m_rootRest{1.f, 0.f, 0.f, 0.f};  // the root's rotation as built
    Vec3 m_posedRootPosition{0.f};        // where the root was when the bones were last posed
    Quat m_posedRootRotation{1.f, 0.f, 0.f, 0.f};
};

}  // namespace engine

ENGINE_ENUM(engine::RagdollState, Alive, Dead)
