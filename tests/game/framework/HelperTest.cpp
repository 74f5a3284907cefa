// Delayed calls: they run in game time on the persistent VexloSDK, survive scene loads, and are
// skipped once the object they belong to is gone.
#include "engine/core/GameObject.h"
#include "game/framework/Helper.h"
#include "game/framework/VexloSDK.h"
#include "tests/game/framework/FrameworkFixture.h"

using namespace Vexlo::Tech;

namespace {
class Door : public engine::Component {
public:
    int opened = 0;
    void Open() { ++opened; }
};
// Asks for a next-frame call from inside its first Update, as game code does.
class Asker : public engine::Component {
public:
    Door* door = nullptr;
    bool asked = false;
    void Update() override {
        if (asked) return;
        asked = true;
        Helper::ExecuteNextFrame({});  // nothing given: nothing runs
        Helper::ExecuteNextFrame({door, &Door::Open});
    }
};
}  // namespace

using HelperTest = FrameworkTest;

TEST_F(HelperTest, ExecuteAfterWaitsGameTimeAndSurvivesASceneLoad) {
    rt.scenes().LoadScene("Game");
    int calls = 0;
    Helper::ExecuteAfter(1.f, [&] { ++calls; });
    rt.time().timeScale = 0.5f;
    RunFor(1.5f);  // 0.75 s of game time
    EXPECT_EQ(calls, 0);
    rt.scenes().LoadScene("Empty");
    RunFor(0.6f);
    EXPECT_EQ(calls, 1);
    RunFor(2.f);
    EXPECT_EQ(calls, 1);
}

TEST_F(HelperTest, ActionOfAGoneObjectIsSkipped) {
    rt.scenes().LoadScene("Game");
    Door* door = engine::GameObject::Create("Door")->AddComponent<Door>();
    Door* kept = engine::GameObject::Create("Kept")->AddComponent<Door>();
    int lambdaCalls = 0;
    Helper::ExecuteAfter(0.5f, {door, &Door::Open});
    Helper::ExecuteAfter(0.5f, Helper::Action(door, [&] { ++lambdaCalls; }));
    Helper::ExecuteNextFrame({door, &Door::Open});
    Helper::ExecuteAfter(0.5f, {kept, &Door::Open});
    kept->gameObject()->DontDestroyOnLoad();
    rt.scenes().LoadScene("Empty");  // the door goes with its scene
    RunFor(1.f);
    EXPECT_EQ(lambdaCalls, 0);
    EXPECT_EQ(kept->opened, 1);
}

TEST_F(HelperTest, ExecuteNextFrameRunsOnTheFollowingFrameOnce) {
    Door* door = engine::GameObject::Create("Door")->AddComponent<Door>();
    Asker* asker = engine::GameObject::Create("Asker")->AddComponent<Asker>();
    asker->door = door;
    rt.Frame(1.f / 60);  // the request is made inside this frame's Update
    EXPECT_EQ(door->opened, 0);
    rt.Frame(1.f / 60);
    EXPECT_EQ(door->opened, 1);
    rt.Frame(1.f / 60);
    EXPECT_EQ(door->opened, 1);
    EXPECT_NE(VexloSDK::Existing(), nullptr);
}
