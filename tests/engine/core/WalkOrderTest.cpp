#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/WalkOrder.h"

using namespace engine;

namespace {
class Marker : public Component {};
}  // namespace

// Sorting components by WalkOrderLess gives the order a walk over every object meets them, across
// scenes, the persistent set, nesting, siblings, inactive objects and several on one object.
TEST(WalkOrderTest, SortsComponentsAsTheWalkOverEveryObjectMeetsThem) {
    Log::SetLevel(LogLevel::Error);
    Runtime rt;
    auto make = [](const char* name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go;
    };
    GameObject* keep = make("Keep", nullptr);
    keep->DontDestroyOnLoad();
    GameObject* a = make("A", nullptr);
    GameObject* a1 = make("A1", a);
    GameObject* a2 = make("A2", a);
    GameObject* a11 = make("A11", a1);
    Scene* second = rt.CreateScene("Second", -1);
    rt.SetActiveScene(second);
    GameObject* b = make("B", nullptr);
    rt.SetActiveScene(rt.loadedScenes().front().get());
    GameObject* c = make("C", nullptr);
    a2->SetActive(false);  // inactive objects are walked too
    // Made out of walk order, several per object.
    std::vector<Component*> made;
    for (GameObject* go : {keep, a11, b, a2, c, a, a1, a11})
        made.push_back(go->AddComponent<Marker>());
    made.push_back(keep->AddComponent<Marker>());

    std::vector<Component*> walked;
    rt.ForEachObject(
        [&](GameObject& go) {
            for (Marker* m : go.GetComponents<Marker>()) walked.push_back(m);
        },
        true);
    ASSERT_EQ(walked.size(), made.size());
    for (Component* m : made) EXPECT_TRUE(InWalk(*m));
    std::sort(made.begin(), made.end(), [](Component* x, Component* y) { return WalkOrderLess(*x, *y); });
    EXPECT_EQ(made, walked);
}
