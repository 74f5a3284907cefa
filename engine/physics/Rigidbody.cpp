/*
 * Keeps one Bullet rigid body in step with the component's fields, its colliders and its
 * transform. Setters store a field and, while the body is in the world, push it on through
 * ApplyMotionSettings; a change of colliders or of the kinematic switch goes through Rebuild,
 * which takes the body out of the world, refills its shape and enters it again. Direct placement
 * writes the transform and the Bullet body together and tells PhysicsWorld, so the next step sees
 * no teleport. Forces and torques are dropped while the body is kinematic or outside the world.
 * Damping depends on the step length, so it is only marked stale here and worked out in
 * UpdateDamping.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_COMPONENT(Rigidbody)

namespace {
// Stands in wherever a body has no collider, since a Bullet body in a world needs a shape. All
// bodies share it and none owns it.
btEmptyShape& EmptyShape() {
    static btEmptyShape shape;
    return shape;
}
}  // namespace

Rigidbody::Rigidbody() { MakeBulletBody(); }

void Rigidbody::MakeBulletBody() {
    const btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &EmptyShape(), btVector3(1, 1, 1));
    if (m_body) {
        // Built again in the same storage, so the address of the Bullet body stays the same and
        // nothing is allocated.
        m_body->~btRigidBody();
        new (m_body.get()) btRigidBody(info);
    } else {
        m_body = std::make_unique<btRigidBody>(info);
    }
    // A newly constructed body has lost both marks, so they are set on either path; the index says
    // what type the pointer has.
    m_body->setUserPointer(this);
    m_body->setUserIndex(PhysicsWorld::OWNER_BODY);
}

// Returns the runtime state to that of a new component; the settings read by Fields are left
// alone. The body is replaced before the compound is freed, so it never points at a dead shape.
void Rigidbody::Recycle() {
    // Out of the world since its OnDisable, so Bullet holds nothing of the old body.
    MakeBulletBody();
    m_compound.reset();
    m_colliders.clear();
    m_dampingDt = -1.f;
    m_hasMoveTarget = m_hasRotateTarget = false;
    m_moveTarget = Vec3(0.f);
    m_rotateTarget = QuatIdentity();
    m_velocityBeforeStep = Vec3(0.f);
}

Rigidbody::~Rigidbody() {
    if (m_inWorld)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveBody(this);
}

void Rigidbody::Fields(FieldVisitor& f) {
    f("m_Mass", m_Mass);
    f("m_Drag", m_Drag);
    f("m_AngularDrag", m_AngularDrag);
    f("m_UseGravity", m_UseGravity);
    f("m_IsKinematic", m_IsKinematic);
    f("m_Constraints", m_Constraints);
    f("m_CollisionDetection", m_CollisionDetectionMode);
    f("m_MaxAngularVelocity", m_MaxAngularVelocity);
    f("m_SleepThreshold", m_SleepThreshold);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }

void Rigidbody::OnDisable() {
    // Find rather than Get, so that shutting down never creates a world just to leave it.
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveBody(this);
}

// ---- settings ---------------------------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    // Bullet takes mass 0 to mean an immovable body, so a dynamic one keeps a tiny positive mass:
    // SetMass(0) stores 1e-7.
    m_Mass = std::max(1e-7f, mass);
    if (m_inWorld) ApplyMotionSettings();
}

void Rigidbody::SetDrag(float drag) {
    m_Drag = std::max(0.f, drag);
    // No valid step length equals -1, so the next UpdateDamping with a positive dt works the
    // damping out again.
    m_dampingDt = -1.f;
}

void Rigidbody::SetAngularDrag(float drag) {
    m_AngularDrag = std::max(0.f, drag);
    m_dampingDt = -1.f;
}

void Rigidbody::SetUseGravity(bool use) {
    m_UseGravity = use;
    if (m_inWorld) ApplyMotionSettings();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == m_IsKinematic) return;
    m_IsKinematic = kinematic;
    if (m_inWorld) Rebuild();  // Bullet keeps its static/dynamic lists at insertion
}

void Rigidbody::SetConstraints(uint32_t flags) {
    m_Constraints = flags;
    if (m_inWorld) ApplyMotionSettings();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    m_CollisionDetectionMode = mode;
    if (m_inWorld) ApplyMotionSettings();
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    m_MaxAngularVelocity = std::max(0.f, radiansPerSecond);
    ClampAngularVelocity();
}

// ---- motion -----------------------------------------------------------------------------------

Vec3 Rigidbody::velocity() const { return ToGlm(m_body->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vec3& v) {
    if (m_IsKinematic) return;
    // The linear factor is 0 on frozen axes: with FreezePositionY, a velocity of (1, 2, 3) becomes
    // (1, 0, 3).
    m_body->setLinearVelocity(ToBt(v) * m_body->getLinearFactor());
    // Setting a zero velocity does not wake a sleeping body.
    if (SqrMagnitude(v) > 0.f) m_body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return ToGlm(m_body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (m_IsKinematic) return;
    m_body->setAngularVelocity(ToBt(w) * m_body->getAngularFactor());
    ClampAngularVelocity();
    if (SqrMagnitude(w) > 0.f) m_body->activate(true);
}

// Bullet divides by mass, so the two modes that ignore mass multiply by it first. With mass 2, a
// VelocityChange of 3 is an impulse of 6 and adds 3 to the velocity.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (m_IsKinematic || !m_inWorld) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: m_body->applyCentralForce(f); break;
        case ForceMode::Acceleration: m_body->applyCentralForce(f * m_Mass); break;
        case ForceMode::Impulse: m_body->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: m_body->applyCentralImpulse(f * m_Mass); break;
    }
    m_body->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (m_IsKinematic || !m_inWorld) return;
    const btVector3 t = ToBt(torque);
    const btMatrix3x3& invInertia = m_body->getInvInertiaTensorWorld();
    // Acceleration needs the inertia itself, the inverse of what Bullet stores. When that cannot
    // be inverted the torque is skipped, though the body is still woken.
    const bool invertible = std::fabs(invInertia.determinant()) > 1e-12f;
    switch (mode) {
        case ForceMode::Force: m_body->applyTorque(t); break;
        case ForceMode::Impulse: m_body->applyTorqueImpulse(t); break;
        case ForceMode::Acceleration:
            if (invertible) m_body->applyTorque(invInertia.inverse() * t);
            break;
        case ForceMode::VelocityChange:
            // Added straight to the spin, so the body's inertia plays no part; frozen axes and the
            // speed limit still apply.
            m_body->setAngularVelocity(m_body->getAngularVelocity() + t * m_body->getAngularFactor());
            ClampAngularVelocity();
            break;
    }
    m_body->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    if (m_IsKinematic || !m_inWorld) return;
    // Bullet wants the point as a world-space offset from the centre of mass, not as a world
    // position.
    const btVector3 rel = ToBt(position) - m_body->getCenterOfMassPosition();
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: m_body->applyForce(f, rel); break;
        case ForceMode::Acceleration: m_body->applyForce(f * m_Mass, rel); break;
        case ForceMode::Impulse: m_body->applyImpulse(f, rel); break;
        case ForceMode::VelocityChange: m_body->applyImpulse(f * m_Mass, rel); break;
    }
    m_body->activate(true);
}

// Only records the target, replacing an earlier one; neither the body nor the transform moves
// here.
void Rigidbody::MovePosition(const Vec3& position) {
    m_moveTarget = position;
    m_hasMoveTarget = true;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    m_rotateTarget = glm::normalize(rotation);
    m_hasRotateTarget = true;
}

Vec3 Rigidbody::position() const {
    return m_inWorld ? ToGlm(m_body->getWorldTransform().getOrigin()) : transform()->position();
}

Quat Rigidbody::rotation() const {
    return m_inWorld ? ToGlm(m_body->getWorldTransform().getRotation()) : transform()->rotation();
}

void Rigidbody::SetPosition(const Vec3& position) {
    transform()->SetPosition(position);
    // Only the position is reported as in step, so a rotation changed on the transform alone still
    // counts as a teleport.
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && m_inWorld) world->BodyPlaced(*this, true, false);
    btTransform t = m_body->getWorldTransform();
    t.setOrigin(ToBt(position));
    m_body->setCenterOfMassTransform(t);
    // Bullet keeps the previous pose of a kinematic body here and derives velocity from the
    // difference, so without this line the jump would count as motion.
    m_body->setInterpolationWorldTransform(t);
    if (m_inWorld && !m_IsKinematic) m_body->activate(true);
}

void Rigidbody::SetRotation(const Quat& rotation) {
    transform()->SetRotation(rotation);
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && m_inWorld) world->BodyPlaced(*this, false, true);
    btTransform t = m_body->getWorldTransform();
    t.setRotation(ToBt(glm::normalize(rotation)));
    m_body->setCenterOfMassTransform(t);
    m_body->setInterpolationWorldTransform(t);
    if (m_inWorld && !m_IsKinematic) m_body->activate(true);
}

void Rigidbody::Sleep() {
    if (m_IsKinematic || !m_inWorld) return;
    // Cleared so that the body does not resume its old motion when something wakes it.
    m_body->setLinearVelocity(btVector3(0, 0, 0));
    m_body->setAngularVelocity(btVector3(0, 0, 0));
    m_body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::SetSleepThreshold(float speed) {
    m_SleepThreshold = std::max(0.f, speed);
    m_body->setSleepingThresholds(m_SleepThreshold, m_SleepThreshold);
    // No speed is below 0, so such a body can never fall asleep; one already asleep has to be
    // woken here.
    if (m_SleepThreshold == 0.f) WakeUp();
}

void Rigidbody::WakeUp() {
    if (m_inWorld && !m_IsKinematic) m_body->activate(true);
}

// A kinematic body never counts as sleeping, even when its Bullet state says so, as for a posed
// rag-doll bone at rest.
bool Rigidbody::IsSleeping() const { return m_inWorld && !m_IsKinematic && !m_body->isActive(); }

// Shifts the body at once and adds the matching velocity: a delta of 0.1 over a dt of 0.02 adds 5
// units per second. Frozen axes take no part in either.
void Rigidbody::ApplyCorrection(const Vec3& delta, float dt) {
    if (m_IsKinematic || !m_inWorld || dt <= 0.f) return;
    const btVector3 d = ToBt(delta) * m_body->getLinearFactor();
    btTransform t = m_body->getWorldTransform();
    t.setOrigin(t.getOrigin() + d);
    m_body->setWorldTransform(t);
    m_body->setInterpolationWorldTransform(t);
    m_body->setLinearVelocity(m_body->getLinearVelocity() + d / dt);
    m_body->activate(true);
    transform()->SetPosition(ToGlm(t.getOrigin()));
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->BodyPlaced(*this, true, false);
}

// ---- compound ---------------------------------------------------------------------------------

Collider* Rigidbody::ChildCollider(int index) const {
    // A body with a single direct shape has no child index to give, so an index out of range means
    // the first collider, or null when there is none.
    if (index < 0 || index >= static_cast<int>(m_colliders.size())) return m_colliders.empty() ? nullptr : m_colliders[0];
    return m_colliders[static_cast<size_t>(index)];
}

void Rigidbody::AddCollider(Collider* c) {
    m_colliders.push_back(c);
    Rebuild();
}

void Rigidbody::RemoveCollider(Collider* c) {
    auto it = std::find(m_colliders.begin(), m_colliders.end(), c);
    if (it == m_colliders.end()) return;
    m_colliders.erase(it);
    // Rebuild numbers only the colliders still listed, so the one leaving must be reset here.
    c->m_childIndex = -1;
    Rebuild();
}

// Takes the shape's world pose into the body's frame, without dividing out scale, so offsets stay
// in world units. For a body at (1, 0, 0) turned 90 degrees about Y, a shape at (1, 0, -2) gets
// the local position (2, 0, 0).
void Rigidbody::ChildPose(const Collider& c, Vec3& position, Quat& rotation) const {
    Vec3 p;
    Quat q;
    c.ShapePose(p, q);
    const Transform* t = transform();
    const Quat inv = glm::inverse(t->rotation());
    position = inv * (p - t->position());
    rotation = glm::normalize(inv * q);
}

void Rigidbody::Rebuild() {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (world && m_inWorld) world->RemoveBulletBody(this);
    // The body must not refer to the compound while it is emptied; with no colliders this shape
    // stays.
    m_body->setCollisionShape(&EmptyShape());
    if (m_compound) {
        // Emptied and filled again as a new one would be, without allocating (a hook switches
        // between trigger and solid, kinematic and dynamic, at every attach and release).
        for (int i = m_compound->getNumChildShapes() - 1; i >= 0; --i) m_compound->removeChildShapeByIndex(i);
        // Removing by index leaves the bounds as they were and adding only grows them, so the old
        // extent would linger.
        m_compound->recalculateLocalAabb();
    } else {
        m_compound = std::make_unique<btCompoundShape>(true, static_cast<int>(m_colliders.size()));
    }
    for (size_t i = 0; i < m_colliders.size(); ++i) {
        Collider* c = m_colliders[i];
        // The index must match the place in m_colliders, because ChildCollider looks colliders up
        // by it.
        c->m_childIndex = static_cast<int>(i);
        ChildPose(*c, c->m_childPosition, c->m_childRotation);
        // The compound only borrows the shape; the collider owns it and must keep it alive while
        // it is listed.
        m_compound->addChildShape(ToBt(c->m_childPosition, c->m_childRotation), c->m_shape.get());
    }
    // One collider at the body's origin needs no compound: Bullet's direct shape pairs are cheaper.
    const bool single = m_colliders.size() == 1 && m_colliders[0]->m_childPosition == Vec3(0.f) &&
                        m_colliders[0]->m_childRotation == QuatIdentity();
    if (single) m_body->setCollisionShape(m_colliders[0]->m_shape.get());
    else if (!m_colliders.empty()) m_body->setCollisionShape(m_compound.get());
    if (!world || !m_inWorld) return;
    // Mass and the kinematic flag must be right before the body is added, as Bullet sorts it by
    // them.
    ApplyMotionSettings();
    world->AddBulletBody(this);
    ApplyMotionSettings();  // adding resets activation and gravity; state ours again
}

void Rigidbody::ApplyMotionSettings() {
    btRigidBody& b = *m_body;
    int flags = b.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (m_IsKinematic) {
        b.setMassProps(0.f, btVector3(0, 0, 0));
        // Setting mass 0 marks the body static, so the flags are written after it to leave it
        // kinematic only.
        flags = (flags | btCollisionObject::CF_KINEMATIC_OBJECT) & ~btCollisionObject::CF_STATIC_OBJECT;
        b.setCollisionFlags(flags);
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.forceActivationState(DISABLE_DEACTIVATION);
        b.setCcdMotionThreshold(0.f);
    } else {
        btVector3 inertia(0, 0, 0);
        const btCollisionShape* shape = b.getCollisionShape();
        // A compound estimates inertia from its bounding box, so a lone shape within 1e-6 of the
        // origin is asked directly. A body without colliders gets a tenth of its mass per axis, so
        // it can still turn.
        if (m_colliders.size() == 1 && m_compound && m_compound->getChildTransform(0).getOrigin().length2() < 1e-12f)
            m_compound->getChildShape(0)->calculateLocalInertia(m_Mass, inertia);
        else if (!m_colliders.empty())
            shape->calculateLocalInertia(m_Mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * m_Mass);
        flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        b.setCollisionFlags(flags);
        b.setMassProps(m_Mass, inertia);
        // setMassProps changes only the local inertia; the world tensor that AddTorque reads has
        // to be refreshed.
        b.updateInertiaTensor();
        // These states can be left over from being kinematic, and the plain setter cannot leave
        // DISABLE_DEACTIVATION, hence the forced change.
        if (b.getActivationState() == DISABLE_DEACTIVATION || b.getActivationState() == ISLAND_SLEEPING)
            b.forceActivationState(ACTIVE_TAG);
        b.activate(true);
        if (m_CollisionDetectionMode == CollisionDetectionMode::Continuous && !m_colliders.empty()) {
            btVector3 lo, hi;
            shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 half = 0.5f * (hi - lo);
            // The smallest half extent sets the scale: at 0.5, sweeping starts above 0.25 of
            // motion per step with a sphere of radius 0.4. The floor keeps flat shapes from giving
            // a threshold of 0, which turns sweeping off.
            const float minHalf = std::max(1e-3f, std::min({half.x(), half.y(), half.z()}));
            b.setCcdMotionThreshold(minHalf * 0.5f);
            b.setCcdSweptSphereRadius(minHalf * 0.8f);
        } else {
            b.setCcdMotionThreshold(0.f);
        }
    }
    using namespace RigidbodyConstraints;
    const uint32_t c = m_Constraints;
    b.setLinearFactor(btVector3(c & FreezePositionX ? 0.f : 1.f, c & FreezePositionY ? 0.f : 1.f,
                                c & FreezePositionZ ? 0.f : 1.f));
    b.setAngularFactor(btVector3(c & FreezeRotationX ? 0.f : 1.f, c & FreezeRotationY ? 0.f : 1.f,
                                 c & FreezeRotationZ ? 0.f : 1.f));
    if (m_UseGravity && !m_IsKinematic) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        if (PhysicsWorld* w = PhysicsWorld::Find()) b.setGravity(ToBt(w->gravity()));
    } else {
        // Without the flag, adding the body to the world would give it the world's gravity again.
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    b.setSleepingThresholds(m_SleepThreshold, m_SleepThreshold);
    m_dampingDt = -1.f;
}

void Rigidbody::UpdateDamping(float dt) {
    // The powers are computed only when the step or the drag changed; a dt of 0 would divide by
    // zero below.
    if (dt == m_dampingDt || dt <= 0.f) return;
    m_dampingDt = dt;
    // Bullet damps by (1 - d)^dt per step; pick d so that equals 1 / (1 + drag * dt).
    auto toBullet = [dt](float drag) {
        // With drag 1 and dt 0.5, keep is 0.667 and d is 1 - 0.667^2 = 0.556; Bullet then scales
        // velocity by 0.444^0.5 = 0.667 again.
        const double keep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
        return static_cast<float>(1.0 - std::pow(keep, 1.0 / dt));
    };
    m_body->setDamping(toBullet(m_Drag), toBullet(m_AngularDrag));
}

void Rigidbody::ClampAngularVelocity() {
    const btVector3 w = m_body->getAngularVelocity();
    const float len = w.length();
    // Scales the whole vector, so the spin axis is kept: (0, 10, 0) with a limit of 7 becomes (0,
    // 7, 0).
    if (len > m_MaxAngularVelocity && len > 0.f) m_body->setAngularVelocity(w * (m_MaxAngularVelocity / len));
}

}  // namespace engine
