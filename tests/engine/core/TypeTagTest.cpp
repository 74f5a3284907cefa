/*
 * Checks that looking up components and subsystems by type gives the same answers as the C++ type
 * system. The small types below cover an exact match, a derived class, an unrelated class and an
 * interface reached through multiple inheritance. Component lookups are compared with a
 * dynamic_cast over the object's component list, and subsystem lookups with the pointer that was
 * added.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

struct TagBase : Component {};
struct TagDerived : TagBase {};
struct TagOther : Component {};
// An interface that is not a component, placed after a base with data so that its subobject sits
// at a non-zero offset from the Component one.
struct TagPadding {
    virtual ~TagPadding() = default;
    double pad[3] = {};
};
// Knows nothing of Component, so a lookup by this type has to go through the concrete object.
struct TagInterface {
    virtual ~TagInterface() = default;
    virtual int Answer() const = 0;
};
// The base order matters: Component and TagPadding come before TagInterface and push it away from
// the object's start.
struct TagImplementer : Component, TagPadding, TagInterface {
    int Answer() const override { return 42; }
};

struct TagSubsystem : Subsystem {};
struct TagSubsystemDerived : TagSubsystem {};

// Each lookup twice: the first fills the table, the second reads it; both must agree with
// dynamic_cast.
template <class T>
void ExpectSameAsDynamicCast(GameObject* go) {
    // The expected answer is the first match in component order, or null if the loop finds none.
    T* expected = nullptr;
    for (const auto& c : go->components())
        if ((expected = dynamic_cast<T*>(c.get()))) break;
    EXPECT_EQ(go->GetComponent<T>(), expected) << typeid(T).name();
    EXPECT_EQ(go->GetComponent<T>(), expected) << typeid(T).name();
}

}  // namespace

TEST(TypeTagTest, ComponentLookupsMatchDynamicCastForExactDerivedUnrelatedAndInterfaceTypes) {
    Log::SetLevel(LogLevel::Off);
    Runtime rt;
    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<TagBase>();
    GameObject* derived = GameObject::Create("Derived");
    derived->AddComponent<TagOther>();
    derived->AddComponent<TagDerived>();
    GameObject* both = GameObject::Create("Both");
    auto* impl = both->AddComponent<TagImplementer>();
    for (GameObject* go : {plain, derived, both}) {
        ExpectSameAsDynamicCast<TagBase>(go);
        ExpectSameAsDynamicCast<TagDerived>(go);
        ExpectSameAsDynamicCast<TagOther>(go);
        ExpectSameAsDynamicCast<TagInterface>(go);
        // A const type must find the same object as the plain one.
        ExpectSameAsDynamicCast<const TagBase>(go);
        ExpectSameAsDynamicCast<Transform>(go);
    }
    // Stops the test here on null, as the next lines call through the pointer.
    ASSERT_NE(both->GetComponent<TagInterface>(), nullptr);
    EXPECT_EQ(both->GetComponent<TagInterface>()->Answer(), 42);
    // Compared as void*, because comparing typed pointers would convert one to the other's base
    // and hide the offset. A lookup that merely reinterpreted the component's address would fail
    // here.
    EXPECT_NE(static_cast<void*>(both->GetComponent<TagInterface>()), static_cast<void*>(impl));
    EXPECT_EQ(plain->GetComponent<TagDerived>(), nullptr);
    // TagDerived counts as a TagBase, while TagOther on the same object does not.
    EXPECT_EQ(derived->GetComponents<TagBase>().size(), 1u);
    EXPECT_EQ(rt.FindObjectsOfType<Component>().size(), 7u);  // three transforms, four components
}

TEST(TypeTagTest, SubsystemLookupFindsDerivedAndRefusesBase) {
    Runtime rt;
    auto* derived = rt.AddSubsystem(std::make_unique<TagSubsystemDerived>());
    EXPECT_EQ(rt.GetSubsystem<TagSubsystem>(), derived);
    EXPECT_EQ(rt.GetSubsystem<TagSubsystemDerived>(), derived);
    // A second runtime holds the base type alone, so asking for the derived type must give null
    // and not a wrongly cast base.
    Runtime other;
    other.AddSubsystem(std::make_unique<TagSubsystem>());
    EXPECT_NE(other.GetSubsystem<TagSubsystem>(), nullptr);
    EXPECT_EQ(other.GetSubsystem<TagSubsystemDerived>(), nullptr);
}
