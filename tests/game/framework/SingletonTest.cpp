// The scene singleton bases: found by search, never created, a warning on duplicates, and a new
// search once the found instance is gone.
#include "engine/core/GameObject.h"
#include "game/framework/SerializedSingletonMB.h"
#include "game/framework/SingletonMB.h"
#include "tests/game/framework/FrameworkFixture.h"

using namespace Vexlo::Tech;

namespace {
class Panel : public SingletonMB<Panel> {
public:
    // Static, so the count carries over between tests in one process. A test that reads it has to
    // set it to zero first.
    static inline int specificCalls = 0;

protected:
    void OnDestroySpecific() override { ++specificCalls; }
};
class SerializedPanel : public SerializedSingletonMB<SerializedPanel> {};

template <class T>
T* Spawn(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
}
}  // namespace

using SingletonTest = FrameworkTest;

TEST_F(SingletonTest, GetterFindsButNeverCreates) {
    EXPECT_EQ(Panel::Instance(), nullptr);
    // Shows that the lookup above left no object behind, which a null result alone would not
    // prove.
    EXPECT_TRUE(rt.FindObjectsOfType<Panel>().empty());
    Panel* p = Spawn<Panel>("Panel");
    EXPECT_EQ(Panel::Instance(), p);
}

// Written against the type so that both singleton bases pass through identical checks. The type
// needs a static Instance and must not have a live object yet.
template <class T>
void ExpectWarnsOnTwoAndReSearchesAfterDestroy(engine::Runtime& rt) {
    T* first = Spawn<T>("First");
    // The second object also gives the later search something to find once the first is destroyed.
    T* second = Spawn<T>("Second");
    testing::internal::CaptureStderr();
    T* found = T::Instance();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(found, first);
    EXPECT_NE(err.find("There is more than one manager of this type in this scene : " + ClassName<T>()),
              std::string::npos)
        << err;

    // A live cached instance is returned without searching (so no second warning).
    testing::internal::CaptureStderr();
    EXPECT_EQ(T::Instance(), first);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    engine::Destroy(first->gameObject());
    // The frame lets the destruction finish. Only then is the cached instance gone, so that
    // Instance searches again.
    rt.Frame(1.f / 60);
    EXPECT_EQ(T::Instance(), second);
}

TEST_F(SingletonTest, WarnsOnTwoAndReSearchesAfterDestroy) {
    ExpectWarnsOnTwoAndReSearchesAfterDestroy<Panel>(rt);
}

TEST_F(SingletonTest, SerializedBaseBehavesTheSame) {
    ExpectWarnsOnTwoAndReSearchesAfterDestroy<SerializedPanel>(rt);
}

TEST_F(SingletonTest, DestroyCallsOnDestroySpecificAndSetActiveHidesTheObject) {
    Panel::specificCalls = 0;
    Panel* p = Spawn<Panel>("Panel");
    // No Instance call comes before this one, so SetActive itself has to look up the panel. The
    // cached result is what lets SetActive(true) reach the object again while it is hidden.
    Panel::SetActive(false);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    // Inactive objects are not found by the search, but the cached instance still is.
    EXPECT_EQ(Panel::Instance(), p);
    Panel::SetActive(true);
    // Immediate destruction needs no frame, so the hook count and the empty lookup can be checked
    // straight away.
    engine::DestroyImmediate(p->gameObject());
    EXPECT_EQ(Panel::specificCalls, 1);
    EXPECT_EQ(Panel::Instance(), nullptr);
}

TEST_F(SingletonTest, NewSceneCopyIsFoundAfterALoad) {
    rt.scenes().LoadScene("Game");
    BaseGameManager* first = BaseGameManager::Instance();
    ASSERT_NE(first, nullptr);
    rt.scenes().LoadScene("Empty");
    EXPECT_EQ(BaseGameManager::Instance(), nullptr);
    rt.scenes().LoadScene("Game");
    BaseGameManager* second = BaseGameManager::Instance();
    ASSERT_NE(second, nullptr);
    // The scene is compared, not the two pointers, because the first manager is gone and its
    // address may be reused.
    EXPECT_EQ(second->gameObject()->scene(), rt.activeScene());
}
