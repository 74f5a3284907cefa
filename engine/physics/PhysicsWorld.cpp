#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletHeap.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereSieve.h"
#include "engine/rope/Rope.h"

namespace engine {

namespace {
constexpr const char* SETTINGS_PATH = "physics.json";
constexpr float MAX_RAY_DISTANCE = 1e6f;

// Friction and bounce of a contact point from both colliders' materials and their combine modes.
// Bullet calls this each step for every point it refreshes, so material edits count at once.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    const Collider* c0 = PhysicsWorld::ColliderOf(w0->getCollisionObject(), index0);
    const Collider* c1 = PhysicsWorld::ColliderOf(w1->getCollisionObject(), index1);
    if (!c0 || !c1) return false;
    const PhysicsMaterial& m0 = c0->material();
    const PhysicsMaterial& m1 = c1->material();
    cp.m_combinedFriction = PhysicsMaterial::Combine(m0.dynamicFriction, m0.frictionCombine,
                                                     m1.dynamicFriction, m1.frictionCombine);
    cp.m_combinedRestitution =
        PhysicsMaterial::Combine(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
    return false;
}

// An object whose pose only the engine sets, each time through a setter that bumps its update
// revision: a piece with an object of its own (a static piece, a trigger a body carries) or a
// kinematic body. Bullet moves dynamic bodies itself, without a new revision.
bool PosedByTheEngine(const btCollisionObject& o) {
    return o.getInternalType() == btCollisionObject::CO_COLLISION_OBJECT ||
           (o.getInternalType() == btCollisionObject::CO_RIGID_BODY && o.isKinematicObject() &&
            !static_cast<const btRigidBody&>(o).getMotionState());
}

// A pair of such objects, one of them a trigger, is looked at again only when one of them was
// placed or moved since its last look: Bullet would find the very contact points it keeps. The
// pair keeps the two objects' update revisions of that look.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!PosedByTheEngine(*o0) || !PosedByTheEngine(*o1) ||
        !((o0->getCollisionFlags() | o1->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    const uintptr_t seen = (static_cast<uintptr_t>(static_cast<uint32_t>(o0->getUpdateRevisionInternal())) << 32) |
                           static_cast<uint32_t>(o1->getUpdateRevisionInternal());
    if (pair.m_algorithm && reinterpret_cast<uintptr_t>(pair.m_internalInfo1) == seen) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    pair.m_internalInfo1 = reinterpret_cast<void*>(seen);
}

int GroupOf(int layer) {
    return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u));
}
}  // namespace

// Which Bullet objects may touch: the layer matrix, never a body with its own trigger, and
// static or kinematic pairs only when a trigger may be crossed by a kinematic body.
struct PhysicsWorld::Filter : btOverlapFilterCallback {
    const PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!world->LayersCollide(LayerOf(o0), LayerOf(o1))) return false;
        const Rigidbody* b0 = BodyOf(o0);
        if (b0 && b0 == BodyOf(o1)) return false;
        if (IsMoving(o0) || IsMoving(o1)) return true;
        const int flags = o0->getCollisionFlags() | o1->getCollisionFlags();
        return (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
               (o0->isKinematicObject() || o1->isKinematicObject());
    }
};

PhysicsWorld::PhysicsWorld() {
    // Bullet's memory comes from the engine's pool, set up before main; asking keeps it linked.
    static_cast<void>(BulletHeap::Installed());
    m_config = std::make_unique<btDefaultCollisionConfiguration>();
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_config.get());
    m_dispatcher->setNearCallback(&NearCallback);
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                        m_solver.get(), m_config.get());
    // Static colliders are refreshed by hand when they move; everything else is active.
    m_world->setForceUpdateAllAabbs(false);
    m_filter = std::make_unique<Filter>();
    m_filter->world = this;
    m_world->getPairCache()->setOverlapFilterCallback(m_filter.get());
    m_contacts = std::make_unique<ContactTracker>();
    m_changed.reserve(256);
    gContactAddedCallback = &CombineMaterials;

    Assets& assets = Runtime::Get().assets();
    m_settings = assets.Exists(SETTINGS_PATH) ? assets.Load<PhysicsSettings>(SETTINGS_PATH) : nullptr;
    if (!m_settings) m_settings = std::make_shared<PhysicsSettings>();
    std::fill(std::begin(m_matrix), std::end(m_matrix), LayerMask::ALL);
    for (const auto& pair : m_settings->ignoredLayerPairs) {
        m_matrix[pair[0]] &= ~(1u << pair[1]);
        m_matrix[pair[1]] &= ~(1u << pair[0]);
    }
    SetGravity(m_settings->gravity);
}

PhysicsWorld::~PhysicsWorld() {
    for (Joint* j : m_joints) j->DropConstraint();
    for (BodyRecord& r : m_bodies) {
        RemoveBulletBody(r.body);
        r.body->m_inWorld = false;
    }
    for (ColliderRecord& r : m_colliders) {
        Collider* c = r.collider;
        if (c->m_object) m_world->removeCollisionObject(c->m_object.get());
        c->m_registered = false;
    }
    for (Rope* r : m_ropes) r->WorldGone();
}

PhysicsWorld& PhysicsWorld::Get() {
    Runtime& rt = Runtime::Get();
    if (auto* w = rt.GetSubsystem<PhysicsWorld>()) return *w;
    return *rt.AddSubsystem(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* PhysicsWorld::Find() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->GetSubsystem<PhysicsWorld>() : nullptr;
}

// ---- owners of Bullet objects -----------------------------------------------------------------

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == OWNER_COLLIDER) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() == OWNER_BODY)
        return static_cast<Rigidbody*>(o->getUserPointer())->ChildCollider(childIndex);
    return nullptr;
}

Rigidbody* PhysicsWorld::BodyOf(const btCollisionObject* o) {
    if (o->getUserIndex() == OWNER_BODY) return static_cast<Rigidbody*>(o->getUserPointer());
    if (o->getUserIndex() == OWNER_COLLIDER)
        return static_cast<Collider*>(o->getUserPointer())->attachedRigidbody();
    return nullptr;
}

int PhysicsWorld::LayerOf(const btCollisionObject* o) {
    return o->getUserIndex2();
}

// ---- settings ---------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vec3& g) {
    m_gravity = g;
    m_world->setGravity(ToBt(g));
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= LayerMask::LAYER_COUNT || b >= LayerMask::LAYER_COUNT) return true;
    return (m_matrix[a] >> b) & 1u;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return !LayersCollide(a, b);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= LayerMask::LAYER_COUNT || b >= LayerMask::LAYER_COUNT) return;
    if (ignore == GetIgnoreLayerCollision(a, b)) return;
    if (ignore) {
        m_matrix[a] &= ~(1u << b);
        m_matrix[b] &= ~(1u << a);
    } else {
        m_matrix[a] |= 1u << b;
        m_matrix[b] |= 1u << a;
    }
    // Pairs form in the broadphase: re-entering the objects drops or finds them now.
    ReinsertLayer(a);
    if (b != a) ReinsertLayer(b);
}

void PhysicsWorld::Reinsert(btCollisionObject* object) {
    if (!object->getBroadphaseHandle()) return;
    const int group = GroupOf(LayerOf(object));
    if (btRigidBody* rb = btRigidBody::upcast(object)) {
        const int state = rb->getActivationState();
        m_world->removeRigidBody(rb);
        m_world->addRigidBody(rb, group, -1);
        rb->forceActivationState(state);
        if (Rigidbody* owner = BodyOf(rb)) owner->ApplyMotionSettings();
    } else {
        const int state = object->getActivationState();
        m_world->removeCollisionObject(object);
        m_world->addCollisionObject(object, group, -1);
        object->forceActivationState(state);
    }
}

void PhysicsWorld::ReinsertLayer(int layer) {
    for (ColliderRecord& r : m_colliders)
        if (r.collider->m_object && LayerOf(r.collider->m_object.get()) == layer) Reinsert(r.collider->m_object.get());
    for (BodyRecord& r : m_bodies)
        if (LayerOf(r.body->body()) == layer) Reinsert(r.body->body());
}

// ---- registration -----------------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindBodyFor(const Collider* c) const {
    for (const GameObject* g = c->gameObject(); g; g = g->parent())
        if (Rigidbody* rb = g->GetComponent<Rigidbody>(); rb && rb->m_inWorld) return rb;
    return nullptr;
}

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->m_registered) return;
    c->m_registered = true;
    m_colliders.push_back(ColliderRecord{});
    m_colliders.back().collider = c;
    Attach(m_colliders.back());
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (!c->m_registered) return;
    c->m_registered = false;
    m_contacts->ColliderRemoved(c);
    Detach(c);
    m_colliders.erase(m_colliders.begin() + (RecordOf(c) - m_colliders.data()));
}

PhysicsWorld::ColliderRecord* PhysicsWorld::RecordOf(const Collider* c) {
    auto it = std::find_if(m_colliders.begin(), m_colliders.end(),
                           [c](const ColliderRecord& r) { return r.collider == c; });
    return it == m_colliders.end() ? nullptr : &*it;
}

void PhysicsWorld::RebuildCollider(Collider* c) {
    if (!c->m_registered) return;
    if (ColliderRecord* r = RecordOf(c)) Rebuild(*r);
}

void PhysicsWorld::Rebuild(ColliderRecord& r) {
    Detach(r.collider);
    Attach(r);
}

void PhysicsWorld::Attach(ColliderRecord& r) {
    Collider* c = r.collider;
    Rigidbody* rb = FindBodyFor(c);
    c->m_body = rb;
    r.builtLayer = c->gameObject()->layer();
    r.builtScale = c->transform()->lossyScale();
    r.seenStamp = 0;
    m_fullSync = true;
    c->m_shape = c->CreateShape(r.builtScale, rb != nullptr);
    if (rb && !c->isTrigger()) {
        rb->AddCollider(c);
        return;
    }
    // Static colliders and triggers are objects of their own; a body's trigger rides along.
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c->m_shape.get());
    object->setUserPointer(c);
    object->setUserIndex(OWNER_COLLIDER);
    object->setUserIndex2(r.builtLayer);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= rb ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    Enter(r, *object, rb);
    c->m_object = std::move(object);
}

// An own object enters the world at its collider's pose (on its body, when one carries it).
void PhysicsWorld::Enter(ColliderRecord& r, btCollisionObject& object, const Rigidbody* rb) {
    if (rb)
        ChildPoseOnBody(*rb, *r.collider, r.syncedPosition, r.syncedRotation);
    else
        r.collider->ShapePose(r.syncedPosition, r.syncedRotation);
    object.setWorldTransform(ToBt(r.syncedPosition, r.syncedRotation));
    m_world->addCollisionObject(&object, GroupOf(r.builtLayer), -1);
    object.forceActivationState(rb ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void PhysicsWorld::Detach(Collider* c) {
    if (c->m_object) {
        // Bodies asleep on a vanishing static collider must notice it is gone.
        if (const btBroadphaseProxy* gone = c->m_object->getBroadphaseHandle(); gone && !c->m_body) {
            const btVector3 margin(0.05f, 0.05f, 0.05f);
            for (BodyRecord& r : m_bodies) {
                Rigidbody* rb = r.body;
                const btBroadphaseProxy* p = rb->body()->getBroadphaseHandle();
                if (p && !rb->body()->isActive() &&
                    TestAabbAgainstAabb2(gone->m_aabbMin - margin, gone->m_aabbMax + margin, p->m_aabbMin,
                                         p->m_aabbMax))
                    rb->body()->activate(true);
            }
        }
        m_world->removeCollisionObject(c->m_object.get());
        c->m_object.reset();
    } else if (c->m_body) {
        c->m_body->RemoveCollider(c);
    }
    c->m_body = nullptr;
    c->m_childIndex = -1;
    c->m_shape.reset();
    m_fullSync = true;
}

void PhysicsWorld::ChildPoseOnBody(const Rigidbody& rb, const Collider& c, Vec3& position,
                                   Quat& rotation) const {
    Vec3 lp;
    Quat lq;
    rb.ChildPose(c, lp, lq);
    const btTransform& body = rb.body()->getWorldTransform();
    const Quat bq = ToGlm(body.getRotation());
    position = ToGlm(body.getOrigin()) + bq * lp;
    rotation = glm::normalize(bq * lq);
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->m_inWorld) return;
    rb->m_inWorld = true;
    m_bodies.push_back(BodyRecord{});
    BodyRecord& record = m_bodies.back();
    record.body = rb;
    const Transform* t = rb->transform();
    record.syncedPosition = t->position();
    record.syncedRotation = t->rotation();
    const btTransform pose = ToBt(record.syncedPosition, record.syncedRotation);
    rb->m_body->setCenterOfMassTransform(pose);
    rb->m_body->setInterpolationWorldTransform(pose);
    for (ColliderRecord& r : m_colliders) {
        if (r.collider->m_body == rb || FindBodyFor(r.collider) != rb) continue;
        Rebuild(r);
    }
    rb->Rebuild();
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    if (!rb->m_inWorld) return;
    for (Joint* j : m_joints) j->BodyLeaving(rb);
    RemoveBulletBody(rb);
    rb->m_inWorld = false;
    m_bodies.erase(m_bodies.begin() + (RecordOf(rb) - m_bodies.data()));
    rb->m_colliders.clear();
    rb->Rebuild();  // out of the world: only empties the compound
    for (ColliderRecord& r : m_colliders) {
        Collider* c = r.collider;
        if (c->m_body != rb) continue;
        c->m_childIndex = -1;
        if (c->m_object) m_world->removeCollisionObject(c->m_object.get());
        c->m_object.reset();
        c->m_body = nullptr;
        c->m_shape.reset();
        Attach(r);
    }
}

void PhysicsWorld::AddBulletBody(Rigidbody* rb) {
    btRigidBody* b = rb->body();
    if (b->getBroadphaseHandle()) return;
    const int layer = rb->gameObject()->layer();
    b->setUserIndex2(layer);
    m_world->addRigidBody(b, GroupOf(layer), -1);
}

PhysicsWorld::BodyRecord* PhysicsWorld::RecordOf(const Rigidbody* rb) {
    auto it = std::find_if(m_bodies.begin(), m_bodies.end(), [rb](const BodyRecord& r) { return r.body == rb; });
    return it == m_bodies.end() ? nullptr : &*it;
}

void PhysicsWorld::BodyPlaced(const Rigidbody& rb, bool position, bool rotation) {
    BodyRecord* r = RecordOf(&rb);
    if (!r) return;
    if (position) r->syncedPosition = rb.transform()->position();
    if (rotation) r->syncedRotation = rb.transform()->rotation();
}

void PhysicsWorld::RemoveBulletBody(Rigidbody* rb) {
    if (rb->body()->getBroadphaseHandle()) m_world->removeRigidBody(rb->body());
}

void PhysicsWorld::AddJoint(Joint* j) {
    if (std::find(m_joints.begin(), m_joints.end(), j) == m_joints.end()) m_joints.push_back(j);
}

void PhysicsWorld::RemoveJoint(Joint* j) {
    auto it = std::find(m_joints.begin(), m_joints.end(), j);
    if (it == m_joints.end()) return;
    j->DropConstraint();
    m_joints.erase(it);
}

void PhysicsWorld::AddRope(Rope* r) {
    if (std::find(m_ropes.begin(), m_ropes.end(), r) == m_ropes.end()) m_ropes.push_back(r);
}

void PhysicsWorld::RemoveRope(Rope* r) {
    auto it = std::find(m_ropes.begin(), m_ropes.end(), r);
    if (it != m_ropes.end()) m_ropes.erase(it);
}

// ---- the step ---------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0.f) return;
    SyncBeforeStep(dt);
    // The engine already runs at the fixed step: one Bullet step of exactly dt.
    m_world->stepSimulation(dt, 0, dt);
    for (size_t i = 0; i < m_joints.size(); ++i) m_joints[i]->AfterStep(dt);
    WriteBack();
    for (size_t i = 0; i < m_ropes.size(); ++i) m_ropes[i]->Simulate(dt);
    m_contacts->Collect(*m_dispatcher);
    m_contacts->Dispatch();
}

void PhysicsWorld::SyncBeforeStep(float dt) {
    SyncBodies(dt);
    SyncColliders();
    for (size_t i = 0; i < m_joints.size(); ++i) m_joints[i]->Sync(*this);
}

// Bodies first: a collider riding a body takes its pose from where the body is now.
void PhysicsWorld::SyncBodies(float dt) {
    for (size_t i = 0; i < m_bodies.size(); ++i) {
        BodyRecord& r = m_bodies[i];
        Rigidbody* rb = r.body;
        btRigidBody* b = rb->body();
        if (const int layer = rb->gameObject()->layer(); layer != LayerOf(b)) {
            b->setUserIndex2(layer);
            Reinsert(b);
        }
        rb->UpdateDamping(dt);
        const Transform* t = rb->transform();
        const Vec3 p = t->position();
        const Quat q = t->rotation();
        const btTransform& current = b->getWorldTransform();
        if (rb->m_IsKinematic) {
            // Bullet derives the sweep velocity from the last pose to this one, and pushes with it.
            const Vec3 tp = rb->m_hasMoveTarget ? rb->m_moveTarget : p;
            const Quat tq = rb->m_hasRotateTarget ? rb->m_rotateTarget : q;
            rb->m_velocityBeforeStep = (tp - ToGlm(current.getOrigin())) / dt;
            const btTransform pose = ToBt(tp, tq);
            // A body standing still asks for the sweep between the same two poses every step: the
            // answer of the last step is kept while the question is the same, bit for bit.
            if (r.sweepDt != dt || !SameBits(r.sweepFrom, current) || !SameBits(r.sweepTo, pose)) {
                r.sweepDt = dt;
                r.sweepFrom = current;
                r.sweepTo = pose;
                btTransformUtil::calculateVelocity(current, pose, dt, r.sweepLinear, r.sweepAngular);
            }
            // Each setter bumps the body's update revision: a body standing still keeps it, so the
            // trigger pairs it stands in are not looked at again (see NearCallback).
            if (!(b->getLinearVelocity() == r.sweepLinear)) b->setLinearVelocity(r.sweepLinear);
            if (!(b->getAngularVelocity() == r.sweepAngular)) b->setAngularVelocity(r.sweepAngular);
            if (!(pose == current)) b->setWorldTransform(pose);
        } else {
            const bool moved = p != r.syncedPosition || q != r.syncedRotation;
            if (rb->m_hasMoveTarget || rb->m_hasRotateTarget || moved) {
                const Vec3 tp = rb->m_hasMoveTarget ? rb->m_moveTarget : p;
                const Quat tq = rb->m_hasRotateTarget ? rb->m_rotateTarget : q;
                const btTransform pose = ToBt(tp, tq);
                b->setCenterOfMassTransform(pose);
                b->setInterpolationWorldTransform(pose);
                b->activate(true);
                r.syncedPosition = p;
                r.syncedRotation = q;
            }
            rb->ClampAngularVelocity();
            rb->m_velocityBeforeStep = ToGlm(b->getLinearVelocity());
        }
    }
}

// A record needs a look only when its layer, a transform up its chain or (for an own object a
// body carries) its body's pose changed. Every transform up a registered collider's chain is
// watched, and a layer change or a move of a watched transform is noted: so while the records
// hold, a step looks at the carried objects and at the colliders at or below the noted
// transforms, in registration order, as a look at every record would (it finds nothing to do for
// the others). A transform given a new parent was noted too (it moved with it): its new parents
// are watched from then on.
void PhysicsWorld::SyncColliders() {
    Transform::TakeNotedChanges(m_changed);
    const bool notesLost = Transform::NotedChangeTakes() != m_takenNotes + 1;
    m_takenNotes = Transform::NotedChangeTakes();
    if (m_fullSync || notesLost) {
        SyncAllColliders();
        return;
    }
    if (m_syncedHierarchy != GameObject::HierarchyVersion()) {
        m_syncedHierarchy = GameObject::HierarchyVersion();
        for (Transform* changed : m_changed)
            for (Transform* t = changed->parent(); t; t = t->parent()) t->WatchChanges();
    }
    m_due.clear();
    for (const uint32_t i : m_carried) Due(i);
    for (const Transform* t : m_changed) GatherDue(*t);
    std::sort(m_due.begin(), m_due.end());
    for (const uint32_t i : m_due) {
        m_colliders[i].due = false;
        SyncCollider(m_colliders[i]);
    }
}

// Every record in turn; then every chain is watched and the lookups are made afresh.
void PhysicsWorld::SyncAllColliders() {
    m_fullSync = false;
    m_syncedHierarchy = GameObject::HierarchyVersion();
    for (size_t i = 0; i < m_colliders.size(); ++i) SyncCollider(m_colliders[i]);
    m_recordAt.clear();
    m_carried.clear();
    m_due.reserve(m_colliders.size());  // each record at most once: it never grows in a step
    for (uint32_t i = 0; i < m_colliders.size(); ++i) {
        const Collider* c = m_colliders[i].collider;
        c->transform()->MarkHoldsWatched();
        for (Transform* t = c->transform(); t; t = t->parent()) t->WatchChanges();
        m_recordAt.emplace_back(static_cast<const Component*>(c), i);
        if (c->m_body && c->m_object) m_carried.push_back(i);
    }
    std::sort(m_recordAt.begin(), m_recordAt.end());
}

void PhysicsWorld::Due(uint32_t record) {
    if (m_colliders[record].due) return;
    m_colliders[record].due = true;
    m_due.push_back(record);
}

// A component is one of the records' colliders when the lookup holds it (a collider registered or
// dropped since the lookup was made owes a full sync), and only an object marked at that sync can
// hold one. Only a watched child can have one at or below it.
void PhysicsWorld::GatherDue(const Transform& changed) {
    const GameObject* g = changed.gameObject();
    if (changed.holdsWatched()) {
        for (const auto& component : g->components()) {
            const Component* c = component.get();
            const auto at = std::lower_bound(m_recordAt.begin(), m_recordAt.end(), std::make_pair(c, uint32_t{0}));
            if (at != m_recordAt.end() && at->first == c) Due(at->second);
        }
    }
    for (const auto& child : g->children())
        if (child->transform()->watchesChanges()) GatherDue(*child->transform());
}

void PhysicsWorld::SyncCollider(ColliderRecord& r) {
    Collider* c = r.collider;
    const Transform* t = c->transform();
    Rigidbody* rb = c->m_body;
    const bool sameLayer = c->gameObject()->layer() == r.builtLayer;
    // Most colliders are static track pieces that never move, and many more ride bodies that
    // stand still: when no transform up the chain changed since the last sync (nor the pose of
    // the body an own object is placed from), the pose worked out now would be the one worked out
    // then, so there is nothing to do.
    const uint64_t stamp = t->ChainStamp();
    const bool fromBody = rb && c->m_object;
    if (sameLayer && stamp == r.seenStamp && (!fromBody || rb->body()->getWorldTransform() == r.bodyPose))
        return;
    if (!sameLayer || t->lossyScale() != r.builtScale) {
        // An aimed hook grows and shrinks at every shot: a carried trigger keeps its shape and
        // object where the shape can be resized in place.
        if (sameLayer && fromBody && FindBodyFor(c) == rb && c->ResizeShape(*c->m_shape, t->lossyScale()))
            Reenter(r);
        else
            Rebuild(r);
        // A static collider's new object is placed already; one on a body syncs next step.
        if (!rb) r.seenStamp = stamp;
        return;
    }
    r.seenStamp = stamp;
    if (fromBody) r.bodyPose = rb->body()->getWorldTransform();
    Vec3 p;
    Quat q;
    if (c->m_object) {
        if (rb) {
            ChildPoseOnBody(*rb, *c, p, q);
        } else {
            c->ShapePose(p, q);
        }
        if (p == r.syncedPosition && q == r.syncedRotation) return;
        r.syncedPosition = p;
        r.syncedRotation = q;
        c->m_object->setWorldTransform(ToBt(p, q));
        if (!rb) m_world->updateSingleAabb(c->m_object.get());
    } else if (rb && c->gameObject() != rb->gameObject()) {
        rb->ChildPose(*c, p, q);
        if (p == c->m_childPosition && q == c->m_childRotation) return;
        c->m_childPosition = p;
        c->m_childRotation = q;
        if (rb->m_colliders.size() == 1)
            rb->Rebuild();  // it may switch between a direct shape and a compound
        else {
            rb->m_compound->updateChildTransform(c->m_childIndex, ToBt(p, q));
            // A new update revision tells NearCallback the body's shape moved.
            rb->m_body->setWorldTransform(btTransform(rb->m_body->getWorldTransform()));
        }
    }
}

// A carried trigger whose shape was resized in place leaves the world and enters it again as a
// rebuilt one would (Bullet finds its pairs afresh, in the same order), without a new shape or object.
void PhysicsWorld::Reenter(ColliderRecord& r) {
    Collider* c = r.collider;
    btCollisionObject* object = c->m_object.get();
    m_world->removeCollisionObject(object);
    r.builtScale = c->transform()->lossyScale();
    r.seenStamp = 0;
    m_fullSync = true;
    Enter(r, *object, c->m_body);
}

void PhysicsWorld::WriteBack() {
    for (size_t i = 0; i < m_bodies.size(); ++i) {
        BodyRecord& r = m_bodies[i];
        Rigidbody* rb = r.body;
        const btRigidBody* b = rb->body();
        Transform* t = rb->transform();
        if (rb->m_IsKinematic) {
            if (rb->m_hasMoveTarget) t->SetPosition(rb->m_moveTarget);
            if (rb->m_hasRotateTarget) t->SetRotation(rb->m_rotateTarget);
        } else if (b->isActive()) {
            rb->ClampAngularVelocity();
            const btTransform& pose = b->getWorldTransform();
            t->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        }
        rb->m_hasMoveTarget = rb->m_hasRotateTarget = false;
        r.syncedPosition = t->position();
        r.syncedRotation = t->rotation();
    }
}

// ---- queries ----------------------------------------------------------------------------------

namespace {
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    LayerMask mask;
    std::vector<Collider*>* out = nullptr;
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0.f) return 0.f;
        const bool probeFirst = w0->getCollisionObject() == probe;
        Collider* c = PhysicsWorld::ColliderOf((probeFirst ? w1 : w0)->getCollisionObject(),
                                               probeFirst ? index1 : index0);
        if (c && mask.Contains(c->gameObject()->layer())) out->push_back(c);
        return 0.f;
    }
};

// Bullet's contact test of the sphere against candidates[first] (not sure) and the rest after it.
void AskBullet(btCollisionWorld& world, const std::vector<btCollisionObject*>& candidates, size_t first,
               const btVector3& center, btScalar radius, LayerMask mask, std::vector<Collider*>& out) {
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
    OverlapCollector collector;
    collector.probe = &probe;
    collector.mask = mask;
    collector.out = &out;
    world.contactPairTest(&probe, candidates[first], collector);
    for (size_t i = first + 1; i < candidates.size(); ++i)
        if (SphereMeetsObject(*candidates[i], center, radius, mask, out) == SphereMeets::Ask)
            world.contactPairTest(&probe, candidates[i], collector);
}

// Collision objects whose broadphase box meets [lo, hi].
struct BroadphaseCandidates : btDbvt::ICollide {
    btVector3 lo, hi;
    std::vector<btCollisionObject*>& out;
    BroadphaseCandidates(const btVector3& l, const btVector3& h, std::vector<btCollisionObject*>& o)
        : lo(l), hi(h), out(o) {
        out.clear();
    }
    void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        if (TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax))
            out.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
};

struct RayCollector : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    bool all = false;
    btVector3 from, to;
    float length = 0.f;
    RaycastHit best;
    std::vector<RaycastHit>* hits = nullptr;
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, index);
        if (!c || !mask.Contains(c->gameObject()->layer())) return m_closestHitFraction;
        RaycastHit hit;
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        hit.transform = c->transform();
        hit.distance = r.m_hitFraction * length;
        hit.point = ToGlm(from.lerp(to, r.m_hitFraction));
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = Normalize(ToGlm(n));
        if (all) {
            hits->push_back(hit);
            return m_closestHitFraction;
        }
        if (r.m_hitFraction <= m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            best = hit;
        }
        return m_closestHitFraction;
    }
};
}  // namespace

void PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                 std::vector<Collider*>& out) {
    out.clear();
    if (!(radius >= 0.f) || !std::isfinite(center.x + center.y + center.z)) return;
    // The broadphase trees give the candidates; a moving proxy's leaf is padded, so its own box is
    // tested again. The stack is kept between queries so that a query allocates nothing.
    GatherObjects(center - Vec3(radius), center + Vec3(radius), m_candidates);
    OverlapSphereWith(m_candidates, center, radius, mask, out);
}

void PhysicsWorld::GatherObjects(const Vec3& lo, const Vec3& hi, std::vector<btCollisionObject*>& out) {
    const btVector3 blo = ToBt(lo), bhi = ToBt(hi);
    BroadphaseCandidates candidates(blo, bhi, out);
    const btDbvtVolume volume = btDbvtVolume::FromMM(blo, bhi);
    for (btDbvt& tree : m_broadphase->m_sets)
        tree.collideTVNoStackAlloc(tree.m_root, volume, m_queryStack, candidates);
}

void PhysicsWorld::OverlapSphereAmong(const std::vector<btCollisionObject*>& among, const Vec3& center,
                                      float radius, LayerMask mask, std::vector<Collider*>& out) {
    out.clear();
    if (!(radius >= 0.f) || !std::isfinite(center.x + center.y + center.z)) return;
    const btVector3 lo = ToBt(center - Vec3(radius)), hi = ToBt(center + Vec3(radius));
    m_regionCandidates.clear();
    for (btCollisionObject* o : among) {
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        if (proxy && TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax))
            m_regionCandidates.push_back(o);
    }
    OverlapSphereWith(m_regionCandidates, center, radius, mask, out);
}

void PhysicsWorld::OverlapSphereWith(const std::vector<btCollisionObject*>& candidates, const Vec3& center,
                                     float radius, LayerMask mask, std::vector<Collider*>& out) {
    // Bullet is asked only about the objects whose answer is not sure; most queries ask it none.
    const btVector3 c = ToBt(center);
    const btScalar r = std::max(radius, 1e-4f);
    size_t sure = 0;
    while (sure < candidates.size() && SphereMeetsObject(*candidates[sure], c, r, mask, out) != SphereMeets::Ask)
        ++sure;
    if (sure < candidates.size()) AskBullet(*m_world, candidates, sure, c, r, mask, out);
    std::sort(out.begin(), out.end(),
              [](Collider* a, Collider* b) { return a->InstanceId() < b->InstanceId(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                           RaycastHit* hit) {
    const Vec3 dir = Normalize(direction);
    if (dir == Vec3(0.f) || !(maxDistance > 0.f)) return false;
    const float length = std::min(maxDistance, MAX_RAY_DISTANCE);
    RayCollector collector;
    collector.mask = mask;
    collector.from = ToBt(origin);
    collector.to = ToBt(origin + dir * length);
    collector.length = length;
    m_world->rayTest(collector.from, collector.to, collector);
    if (!collector.best.collider) return false;
    if (hit) *hit = collector.best;
    return true;
}

void PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                              std::vector<RaycastHit>& out) {
    out.clear();
    const Vec3 dir = Normalize(direction);
    if (dir == Vec3(0.f) || !(maxDistance > 0.f)) return;
    const float length = std::min(maxDistance, MAX_RAY_DISTANCE);
    RayCollector collector;
    collector.mask = mask;
    collector.all = true;
    collector.hits = &out;
    collector.from = ToBt(origin);
    collector.to = ToBt(origin + dir * length);
    collector.length = length;
    m_world->rayTest(collector.from, collector.to, collector);
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->InstanceId() < b.collider->InstanceId();
    });
}

}  // namespace engine
