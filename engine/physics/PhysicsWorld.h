#pragma once
// The physics subsystem: owns the Bullet world and, inside every physics step, syncs transforms
// to bodies, steps Bullet once, runs the ropes, writes dynamic poses back and raises the contact
// and trigger callbacks. Created on first use in the current runtime, so components work anywhere.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <LinearMath/btAlignedObjectArray.h>
#include <LinearMath/btTransform.h>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

class btCollisionObject;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
struct btDbvtNode;

namespace engine {

class Collider;
class Component;
class Rigidbody;
class Joint;
class Rope;
class PhysicsSettings;
class ContactTracker;
class Transform;

class PhysicsWorld : public Subsystem {
public:
    static constexpr int ORDER = 100;
    // What a Bullet object's user index says its user pointer is.
    static constexpr int OWNER_COLLIDER = 1;
    static constexpr int OWNER_BODY = 2;

    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the current runtime, added to it when missing.
    static PhysicsWorld& Get();
    // The world of the current runtime, or null (never creates one).
    static PhysicsWorld* Find();

    int Order() const override { return ORDER; }
    void FixedStep(float dt) override;

    const PhysicsSettings& settings() const { return *m_settings; }
    Vec3 gravity() const { return m_gravity; }
    void SetGravity(const Vec3& g);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool LayersCollide(int a, int b) const;

    // Queries; both include triggers. Results are sorted by collider creation order.
    void OverlapSphere(const Vec3& center, float radius, LayerMask mask, std::vector<Collider*>& out);
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask, RaycastHit* hit);
    // Many overlap queries inside one region (see OverlapRegion): the collision objects whose
    // broadphase box meets [lo, hi], from one walk of the broadphase; valid until the world changes.
    void GatherObjects(const Vec3& lo, const Vec3& hi, std::vector<btCollisionObject*>& out);
    // OverlapSphere tested against `among` only: the same answer as OverlapSphere when `among`
    // holds every object whose box meets the sphere's.
    void OverlapSphereAmong(const std::vector<btCollisionObject*>& among, const Vec3& center, float radius,
                            LayerMask mask, std::vector<Collider*>& out);
    // Every hit along the ray, nearest first.
    void RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                    std::vector<RaycastHit>& out);

    // ---- registration, called by the components ----------------------------------------------
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    // Rebuilds a collider's shape and place (trigger flag, dimensions, layer, scale).
    void RebuildCollider(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void AddJoint(Joint* j);
    void RemoveJoint(Joint* j);
    void AddRope(Rope* r);
    void RemoveRope(Rope* r);
    void AddBulletBody(Rigidbody* rb);
    void RemoveBulletBody(Rigidbody* rb);
    // The body was placed in the simulation and its transform together (Rigidbody::SetPosition
    // and the like): the parts given are in step, no teleport for the next step to make.
    void BodyPlaced(const Rigidbody& rb, bool position, bool rotation);

    btDiscreteDynamicsWorld& bullet() { return *m_world; }
    const std::vector<Rope*>& ropes() const { return m_ropes; }
    // The collider behind a Bullet object (a compound's child by index).
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    static Rigidbody* BodyOf(const btCollisionObject* object);
    static int LayerOf(const btCollisionObject* object);

private:
    struct Filter;
    // What the world keeps of a registered collider between steps, so that a step syncs only
    // the colliders that moved.
    struct ColliderRecord {
        Collider* collider = nullptr;
        int builtLayer = -1;         // layer and lossy scale its shape and object were built for
        Vec3 builtScale{0.f};
        Vec3 syncedPosition{0.f};    // pose last given to its own object
        Quat syncedRotation{1.f, 0.f, 0.f, 0.f};
        uint64_t seenStamp = 0;      // transform chain stamp at the last sync; 0: sync next step
        btTransform bodyPose = btTransform::getIdentity();  // a carried own object: its body's pose then
        bool due = false;  // in this step's due list
    };
    // What the world keeps of a body between steps.
    struct BodyRecord {
        Rigidbody* body = nullptr;  // its Bullet body's user index 2 is the layer it was entered with
        // Pose last written to (or read from) the transform: a different transform pose is a teleport.
        Vec3 syncedPosition{0.f};
        Quat syncedRotation{1.f, 0.f, 0.f, 0.f};
        // A kinematic body: the sweep velocities last worked out, and the poses and step they are for.
        float sweepDt = 0.f;
        btTransform sweepFrom = btTransform::getIdentity();
        btTransform sweepTo = btTransform::getIdentity();
        btVector3 sweepLinear{0.f, 0.f, 0.f};
        btVector3 sweepAngular{0.f, 0.f, 0.f};
    };
    ColliderRecord* RecordOf(const Collider* c);
    BodyRecord* RecordOf(const Rigidbody* rb);
    void Attach(ColliderRecord& r);
    void Detach(Collider* c);
    void Rebuild(ColliderRecord& r);
    // Gives one collider its pose for the coming step, when anything it depends on changed.
    void SyncCollider(ColliderRecord& r);
    void Reenter(ColliderRecord& r);
    void Enter(ColliderRecord& r, btCollisionObject& object, const Rigidbody* rb);
    Rigidbody* FindBodyFor(const Collider* c) const;
    // Transforms to Bullet before a step: the bodies, then the colliders, then the joints.
    void SyncBeforeStep(float dt);
    void SyncBodies(float dt);
    void SyncColliders();
    void SyncAllColliders();
    void GatherDue(const Transform& changed);
    void Due(uint32_t record);
    void WriteBack();
    void Reinsert(btCollisionObject* object);
    void ReinsertLayer(int layer);
    // The overlap test of a sphere against candidate objects, sorted by collider creation order.
    void OverlapSphereWith(const std::vector<btCollisionObject*>& candidates, const Vec3& center, float radius,
                           LayerMask mask, std::vector<Collider*>& out);
    // World pose of a collider carried by a body, from the body's pose in the simulation.
    void ChildPoseOnBody(const Rigidbody& rb, const Collider& c, Vec3& position, Quat& rotation) const;

    std::shared_ptr<PhysicsSettings> m_settings;
    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;
    std::unique_ptr<Filter> m_filter;
    std::unique_ptr<ContactTracker> m_contacts;
    Vec3 m_gravity{0.f, -9.81f, 0.f};
    uint32_t m_matrix[LayerMask::LAYER_COUNT];  // bit b of row a: layers a and b collide

    std::vector<ColliderRecord> m_colliders;  // registration order
    // Between full syncs a step syncs only the records that may have moved (see SyncColliders).
    bool m_fullSync = true;  // owed when a record was added, dropped, rebuilt or placed afresh
    uint64_t m_syncedHierarchy = 0;  // GameObject::HierarchyVersion() at the last sync that watched
    uint64_t m_takenNotes = 0;  // Transform::NotedChangeTakes() after this world's last take
    std::vector<Transform*> m_changed;  // the transforms noted since the last sync
    std::vector<std::pair<const Component*, uint32_t>> m_recordAt;  // by collider, as of the last full sync
    std::vector<uint32_t> m_carried;  // records of own objects carried by a body, looked at every step
    std::vector<uint32_t> m_due;  // the records this step looks at
    std::vector<BodyRecord> m_bodies;  // registration order
    std::vector<Joint*> m_joints;
    std::vector<Rope*> m_ropes;
    // Scratch of the overlap queries, kept so that a query allocates nothing once warm.
    std::vector<btCollisionObject*> m_candidates;
    std::vector<btCollisionObject*> m_regionCandidates;
    btAlignedObjectArray<const btDbvtNode*> m_queryStack;
};

}  // namespace engine
