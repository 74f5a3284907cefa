#include "engine/physics/Ragdoll.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentError.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ENGINE_COMPONENT(Ragdoll)

namespace {
constexpr float TWO_PI = 6.28318530718f;

// The angle of a rotation, in degrees (0..180).
float AngleDegrees(Quat q) {
    if (q.w < 0.f) q = -q;
    return 2.f * std::acos(std::min(1.f, q.w)) / DEG2RAD;
}

// A reference field that must be given: refused while reading, naming the field.
void RequireRefField(FieldVisitor& f, const char* field, const std::string& expected) {
    if (!f.reading()) return;
    if (!f.EnterField(field)) f.Fail(std::string(field) + " to be set: " + expected);
    if (f.IsNull()) f.Fail(expected);
    f.LeaveField();
}
}  // namespace

void Ragdoll::Bone::Fields(FieldVisitor& f) {
    f("Body", Body);
    f("Joint", Joint);
    f("SwingAxis", SwingAxis);
    f("StandAngle", StandAngle);
    f("WalkAngle", WalkAngle);
    f("WalkPhase", WalkPhase);
    RequireRefField(f, "Body", "the bone's rigid body");
}

void Ragdoll::Fields(FieldVisitor& f) {
    f("m_Bones", m_Bones);
    f("m_GaitCyclesPerSecond", m_GaitCyclesPerSecond);
    f("m_ResponseTime", m_ResponseTime);
    f("m_MaxMotorImpulse", m_MaxMotorImpulse);
    f("m_PoseOutright", m_PoseOutright);
    f("m_PoseCatchDegrees", m_PoseCatchDegrees);
    f("m_DeadSleepSpeed", m_DeadSleepSpeed);
    if (!f.reading()) return;
    if (m_Bones.empty()) {
        if (f.EnterField("m_Bones")) f.Fail("at least one bone, the root first");
        f.Fail("m_Bones to be set: at least one bone, the root first");
    }
    // Every bone but the root hangs on a joint.
    if (f.EnterField("m_Bones")) {
        const size_t n = f.BeginArray(0);
        for (size_t i = 1; i < n; ++i) {
            f.EnterElement(i);
            RequireRefField(f, "Joint", "the joint that ties the bone to its parent bone");
            f.LeaveElement();
        }
        f.EndArray();
        f.LeaveField();
    }
}

Rigidbody* Ragdoll::root() const {
    return m_Bones.empty() ? nullptr : m_Bones.front().Body.Get();
}

void Ragdoll::Awake() {
    m_muscles.clear();
    Rigidbody* rootBody = root();
    if (!rootBody) throw ContentError(gameObject()->name, "/m_Bones/0/Body", "the root bone's rigid body");
    m_rootRest = rootBody->transform()->rotation();
    for (size_t i = 1; i < m_Bones.size(); ++i) {
        const Bone& bone = m_Bones[i];
        Rigidbody* body = bone.Body.Get();
        Joint* joint = bone.Joint.Get();
        const std::string at = "/m_Bones/" + std::to_string(i);
        if (!body) throw ContentError(gameObject()->name, at + "/Body", "the bone's rigid body");
        Rigidbody* parent = joint ? joint->connectedBody() : nullptr;
        bool parentIsBone = false;
        for (const Bone& other : m_Bones)
            parentIsBone = parentIsBone || (parent && other.Body.Get() == parent);
        if (!joint || joint->gameObject() != body->gameObject() || !parentIsBone)
            throw ContentError(gameObject()->name, at + "/Joint",
                               "a joint on the bone's own object, connected to another bone");
        Muscle m;
        m.body = body;
        m.parent = parent;
        const Transform* own = body->transform();
        const Transform* up = parent->transform();
        m.restRelative = glm::inverse(up->rotation()) * own->rotation();
        m.bone = &bone;
        // The pose places a bone by the point its joint turns about; a weld keeps it as built.
        m.canPose = true;
        if (const auto* cone = dynamic_cast<const ConeTwistJoint*>(joint)) {
            m.anchor = cone->anchor() * own->lossyScale();
        } else if (const auto* hinge = dynamic_cast<const HingeJoint*>(joint)) {
            m.anchor = hinge->anchor() * own->lossyScale();
        } else {
            m.turns = false;
            m.canPose = dynamic_cast<const FixedJoint*>(joint) != nullptr;
        }
        const Vec3 pivot = own->position() + own->rotation() * m.anchor;
        m.pivotInParent = glm::inverse(up->rotation()) * (pivot - up->position());
        m_muscles.push_back(m);
    }
}

Ragdoll::Muscle* Ragdoll::GetMuscle(const Rigidbody* body) {
    for (Muscle& m : m_muscles)
        if (m.body == body) return &m;
    return nullptr;
}

void Ragdoll::ApplyPins() {
    for (Muscle& m : m_muscles)
        if (m.posed) UpdatePosed(m, false);
}

void Ragdoll::SetState(RagdollState state) {
    if (m_state == RagdollState::Dead) return;
    m_state = state;
    if (state != RagdollState::Dead) return;
    for (Muscle& m : m_muscles) {
        m.pinWeight = 0.f;
        UpdatePosed(m, false);
    }
    if (Rigidbody* r = root()) r->SetIsKinematic(false);
    // Down for good: once it lies still it may sleep.
    for (const Bone& bone : m_Bones)
        if (Rigidbody* b = bone.Body.Get()) {
            b->SetSleepThreshold(m_DeadSleepSpeed);
            b->WakeUp();
        }
}

// The pose a muscle aims for, relative to its parent: the rest pose turned about the bone's swing
// axis (rag-doll space, carried along by the root's turn since it was built).
Quat Ragdoll::TargetRelative(const Muscle& m, const Quat& rootRotation) const {
    const Bone& bone = *m.bone;
    float degrees = bone.StandAngle;
    if (m_walking) degrees += bone.WalkAngle * std::sin(m_phase + bone.WalkPhase * DEG2RAD);
    if (degrees == 0.f) return m.restRelative;
    const Vec3 axisWorld = rootRotation * glm::inverse(m_rootRest) * Normalize(bone.SwingAxis);
    const Quat parentRotation = m.parent->transform()->rotation();
    const Vec3 axisInParent = glm::inverse(parentRotation) * axisWorld;
    return AngleAxis(degrees, axisInParent) * m.restRelative;
}

Quat Ragdoll::PoseError(const Muscle& m, const Quat& rootRotation) const {
    const Quat current = glm::inverse(m.parent->transform()->rotation()) * m.body->transform()->rotation();
    return TargetRelative(m, rootRotation) * glm::inverse(current);
}

float Ragdoll::ErrorDegrees(const Muscle& m, const Quat& rootRotation) const {
    return AngleDegrees(PoseError(m, rootRotation));
}

// The root is held by whoever moves it while it is kinematic; a bone is held while it is posed.
bool Ragdoll::Held(const Rigidbody* body) const {
    if (body == root()) return body->isKinematic();
    for (const Muscle& m : m_muscles)
        if (m.body == body) return m.posed;
    return false;
}

// On the first step every bone that can be posed is; later a loose bone is caught again only
// once its muscle has brought it close to the pose, so it does not jump.
bool Ragdoll::UpdatePosed(Muscle& m, bool first) {
    const bool want =
        m_state == RagdollState::Alive && m_PoseOutright && m.canPose && m.pinWeight >= 1.f && Held(m.parent);
    if (!want) {
        if (!m.posed) return false;
        m.posed = false;
        m.body->SetIsKinematic(false);
        return true;
    }
    if (m.posed) return false;
    if (!first && ErrorDegrees(m, root()->transform()->rotation()) > m_PoseCatchDegrees) return false;
    m.posed = true;
    m.body->SetIsKinematic(true);
    return true;
}

// Puts the bone in its pose on its parent as it is now: turned to the target and moved so that
// its joint's pivot sits where the parent holds it.
void Ragdoll::Pose(const Muscle& m, const Quat& rootRotation) const {
    const Transform* up = m.parent->transform();
    const Quat parentRotation = up->rotation();
    const Quat turn = m.turns ? TargetRelative(m, rootRotation) : m.restRelative;
    const Quat rotation = glm::normalize(parentRotation * turn);
    const Vec3 pivot = up->position() + parentRotation * m.pivotInParent;
    m.body->transform()->SetPositionAndRotation(pivot - rotation * m.anchor, rotation);
}

void Ragdoll::FixedUpdate() {
    if (m_state == RagdollState::Dead) return;
    const float dt = GameTime().fixedDeltaTime;
    if (m_walking) m_phase = std::fmod(m_phase + TWO_PI * m_GaitCyclesPerSecond * dt, TWO_PI);
    const Transform* rootTransform = root()->transform();
    const Vec3 rootPosition = rootTransform->position();
    const Quat rootRotation = rootTransform->rotation();
    // A figure standing still in its pose where it stood last step is left as it is.
    bool changed = m_walking || !m_started || rootPosition != m_posedRootPosition || rootRotation != m_posedRootRotation;
    for (Muscle& m : m_muscles) changed = UpdatePosed(m, !m_started) || changed;
    for (Muscle& m : m_muscles) {
        if (m.posed) {
            // Bullet leaves a sleeping kinematic body's bounds alone; a bone that moves is woken.
            if (changed) Pose(m, rootRotation);
            m.body->body()->forceActivationState(changed ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        } else if (m.pinWeight > 0.f) {
            Drive(m, dt);
        }
    }
    m_posedRootPosition = rootPosition;
    m_posedRootRotation = rootRotation;
    m_started = true;
}

// A velocity motor on the joint: the relative spin that would close the pose error within the
// response time, reached by an impulse on the bone and its opposite on the parent.
void Ragdoll::Drive(Muscle& m, float dt) {
    btRigidBody* child = m.body->body();
    btRigidBody* parent = m.parent->body();
    if (!child || !parent || m.body->isKinematic()) return;
    const Quat parentRotation = m.parent->transform()->rotation();
    Quat error = PoseError(m, root()->transform()->rotation());
    if (error.w < 0.f) error = -error;
    const float angle = 2.f * std::acos(std::min(1.f, error.w));
    const Vec3 axis = glm::length(Vec3(error.x, error.y, error.z)) > 1e-6f
                          ? glm::normalize(Vec3(error.x, error.y, error.z))
                          : Vec3(0.f);
    const Vec3 wantSpin = parentRotation * (axis * (angle / std::max(m_ResponseTime, dt)));
    const Vec3 spin = ToGlm(child->getAngularVelocity()) - ToGlm(parent->getAngularVelocity());
    const btVector3 deltaSpin = ToBt(wantSpin - spin);
    // The impulse that gives the bone that spin change, for its own inertia.
    const btMatrix3x3 inertia = child->getInvInertiaTensorWorld().inverse();
    btVector3 impulse = inertia * deltaSpin;
    const float limit = m_MaxMotorImpulse * m.pinWeight * dt;
    const float size = impulse.length();
    if (size > limit && size > 0.f) impulse *= limit / size;
    impulse *= m.pinWeight;
    child->activate(true);
    child->applyTorqueImpulse(impulse);
    if (!m.parent->isKinematic()) parent->applyTorqueImpulse(-impulse);
}

}  // namespace engine
