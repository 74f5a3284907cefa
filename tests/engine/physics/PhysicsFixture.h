/*
 * Builds scenes from objects, colliders and bodies, advances them in fixed steps and collects
 * contact callbacks as text. The builders return raw pointers, so a test can chain them: make an
 * object, give it a shape and perhaps a body, then run steps and read poses or log entries. Every
 * listener made through the fixture appends to one shared log, so entries from different receivers
 * stay in callback order.
 */
#pragma once
// Small scenes for the physics tests: a runtime, shape builders and a callback recorder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Logs every contact callback as "<receiver>.<Kind> <other>".
class ContactLog : public Component {
public:
    // Not owned; while null, callbacks write no text, though collision enters are still copied
    // below.
    std::vector<std::string>* log = nullptr;
    std::vector<Collision> collisions;  // copies of the collision enters
    void OnTriggerEnter(Collider& c) override { Add("TriggerEnter", c); }
    void OnTriggerStay(Collider& c) override { Add("TriggerStay", c); }
    void OnTriggerExit(Collider& c) override { Add("TriggerExit", c); }
    void OnCollisionEnter(const Collision& c) override {
        collisions.push_back(c);
        Add("CollisionEnter", *c.collider);
    }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", *c.collider); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", *c.collider); }

private:
    // Gate touched by Pickup gives "Gate.TriggerEnter Pickup"; objects sharing a name can't be
    // told apart.
    void Add(const char* kind, Collider& other) {
        if (log) log->push_back(gameObject()->name + "." + kind + " " + other.gameObject()->name);
    }
};

struct PhysicsFixture : ::testing::Test {
    // Members are built before this body runs, so the level is set after rt exists.
    PhysicsFixture() { Log::SetLevel(LogLevel::Error); }

    std::vector<std::string> log;  // outlives the runtime: teardown may still report exits
    Runtime rt;

    GameObject* Object(const std::string& name, const Vec3& position) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go;
    }
    SphereCollider* Sphere(GameObject* go, float radius) {
        auto* s = go->AddComponent<SphereCollider>();
        s->SetRadius(radius);
        return s;
    }
    BoxCollider* Box(GameObject* go, const Vec3& size) {
        auto* b = go->AddComponent<BoxCollider>();
        b->SetSize(size);
        return b;
    }
    Rigidbody* Body(GameObject* go, bool kinematic = false) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetIsKinematic(kinematic);
        return rb;
    }
    ContactLog* Listen(GameObject* go) {
        auto* l = go->AddComponent<ContactLog>();
        l->log = &log;
        return l;
    }
    // A static floor whose top is at y = 0.
    GameObject* Floor(const std::string& name = "Floor") {
        // One unit thick and centred at -0.5, the box spans y from -1 to 0.
        GameObject* go = Object(name, Vec3(0, -0.5f, 0));
        Box(go, Vec3(40, 1, 40));
        return go;
    }
    // Runs n physics steps (one per frame).
    void Steps(int n) {
        // Advances only rt; a test with its own local Runtime must call Frame on that one.
        for (int i = 0; i < n; ++i) rt.Frame(rt.time().fixedDeltaTime);
    }
    int Count(const std::string& entry) const {
        int n = 0;
        // Matches the whole entry, not a prefix.
        for (const auto& e : log) n += e == entry ? 1 : 0;
        return n;
    }
};

}  // namespace physics_test
