#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/data/FieldVisitor.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Joint::Joint() = default;

Joint::~Joint() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveJoint(this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    m_ConnectedBody = body;
    m_captured = false;
    m_dirty = true;
    if (Rigidbody* own = GetComponent<Rigidbody>()) {
        Capture(*own, body);
        m_captured = true;
        m_capturedOther = body;
    }
}

void Joint::Fields(FieldVisitor& f) { f("m_ConnectedBody", m_ConnectedBody); }

void Joint::OnEnable() {
    m_dirty = true;
    PhysicsWorld::Get().AddJoint(this);
}

void Joint::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveJoint(this);
}

void Joint::Sync(PhysicsWorld& world) {
    Rigidbody* own = GetComponent<Rigidbody>();
    Rigidbody* other = m_ConnectedBody.Get();
    // Between two kinematic bodies a constraint holds nothing: it waits until one of them is
    // dynamic again (a posed rag-doll keeps its joints out of the solver).
    const bool stuck = own && other && own->isKinematic() && other->isKinematic();
    const bool wants = own && !stuck && WantsConstraint(*own, other);
    if (!m_dirty && own == m_builtOwn && other == m_builtOther && wants == m_builtWants) return;
    DropConstraint();
    if (!own || !own->inWorld() || own == other) return;
    if (other && !other->inWorld()) return;
    if (!m_captured || other != m_capturedOther) {
        // A connected body that vanished leaves the joint holding on to the world where it is.
        Capture(*own, other);
        m_captured = true;
        m_capturedOther = other;
    }
    m_builtOwn = own;
    m_builtOther = other;
    m_builtWants = wants;
    m_dirty = false;
    if (!wants) return;
    m_constraint = CreateConstraint(*own->body(), other ? other->body() : nullptr);
    if (!m_constraint) return;
    world.bullet().addConstraint(m_constraint.get(), true);
    m_world = &world;
    own->WakeUp();
    if (other) other->WakeUp();
}

void Joint::BodyLeaving(Rigidbody* body) {
    if (body == m_builtOwn || body == m_builtOther) {
        DropConstraint();
        m_builtOwn = m_builtOther = nullptr;
    }
}

void Joint::DropConstraint() {
    if (m_constraint && m_world) m_world->bullet().removeConstraint(m_constraint.get());
    m_constraint.reset();
    m_world = nullptr;
    m_dirty = true;
}

}  // namespace engine
