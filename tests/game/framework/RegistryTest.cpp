// The two manager registries: start order, exact-type lookup, configuration errors, the
// persistent framework registry across loads and a fresh scene registry on every load.
#include <nlohmann/json.hpp>

#include "engine/data/Template.h"
#include "engine/scene/SceneManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/ManagerListTools.h"
#include "game/framework/VexloSDK.h"
#include "tests/game/framework/FrameworkFixture.h"

using namespace Vexlo::Tech;
using Strings = std::vector<std::string>;

namespace {

// The JSON comes from the text argument, so no content file is read for it. Text that does not
// parse makes nlohmann::json::parse throw, which fails the calling test.
engine::GameObject* InstantiateJson(const char* text) {
    const engine::Template t("test/registry.json", nlohmann::json::parse(text));
    return engine::Instantiate(t);
}

// A VexloSDK whose children are the given manager types, listed in `order` (child names).
engine::GameObject* MakeSdk(const Strings& childTypes, const Strings& order, bool initOnAwake = true) {
    nlohmann::json root = {{"name", "VexloSDK"}};
    // Built as an explicit array because a default json value is null. With an empty order the
    // loop pushes nothing, and the list must still be written as [].
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& name : order) list.push_back(name);
    // The outer braces become an array and the inner key and value pairs an object, so this is a
    // component list with one entry.
    root["components"] = {
        {{"type", "VexloSDK"}, {"m_InitOnAwake", initOnAwake}, {"m_ManagerTransforms", list}}};
    root["children"] = nlohmann::json::array();
    // Children are named M0, M1 and so on by their place in childTypes, and each manager's label
    // equals its child's name. An order of {"M2", "M0"} therefore lists the third child before the
    // first, and recorded calls can be matched to children by label.
    for (size_t i = 0; i < childTypes.size(); ++i) {
        nlohmann::json child = {{"name", "M" + std::to_string(i)}};
        // An empty type string leaves the child with a name but no components, which is how a test
        // builds a list entry without a manager.
        if (!childTypes[i].empty())
            child["components"] = {{{"type", childTypes[i]}, {"label", "M" + std::to_string(i)}}};
        root["children"].push_back(child);
    }
    return InstantiateJson(root.dump().c_str());
}

}  // namespace

using RegistryTest = FrameworkTest;

TEST_F(RegistryTest, FrameworkManagersInitInListOrderNotChildOrder) {
    MakeSdk({"FrameworkManagerA", "FrameworkManagerB", "DerivedManagerA"}, {"M2", "M0", "M1"});
    EXPECT_EQ(Calls(), (Strings{"M2.Init", "M0.Init", "M1.Init"}));
    VexloSDK* sdk = VexloSDK::Instance();
    ASSERT_EQ(sdk->orderedManagers().size(), 3u);
    // M2 is the third child but the first list entry, so slot 0 of the ordered managers has to be
    // the manager on child 2.
    EXPECT_EQ(sdk->orderedManagers()[0].Get(),
              sdk->gameObject()->children()[2]->GetComponent<IVexloManager>());
}

TEST_F(RegistryTest, InitWaitsForAnExplicitCallWhenNotOnAwake) {
    // With m_InitOnAwake false the SDK is instantiated but no manager starts, so the only recorded
    // call comes from the explicit Init below.
    MakeSdk({"FrameworkManagerA"}, {"M0"}, false);
    EXPECT_TRUE(Calls().empty());
    VexloSDK::Instance()->Init();
    EXPECT_EQ(Calls(), (Strings{"M0.Init"}));
}

TEST_F(RegistryTest, LookupIsByExactConcreteClass) {
    MakeSdk({"DerivedManagerA", "FrameworkManagerB"}, {"M0", "M1"});
    VexloSDK* sdk = VexloSDK::Instance();
    EXPECT_NE(sdk->GetManager<DerivedManagerA>(), nullptr);
    EXPECT_NE(sdk->GetManager<FrameworkManagerB>(), nullptr);
    // Both derive from FrameworkManagerA, which is not registered itself.
    EXPECT_EQ(sdk->GetManager<FrameworkManagerA>(), nullptr);
    EXPECT_FALSE(sdk->HasManager<FrameworkManagerA>());
    FrameworkManagerB* b = nullptr;
    EXPECT_TRUE(sdk->TryGetManager(b));
    EXPECT_EQ(b->label, "M1");
    // The pointer starts at a junk non-null value that is never dereferenced. The null check below
    // thus proves that a failed TryGetManager overwrites its argument instead of leaving it alone.
    EventManager* events = reinterpret_cast<EventManager*>(1);
    EXPECT_FALSE(sdk->TryGetManager(events));
    EXPECT_EQ(events, nullptr);
}

TEST_F(RegistryTest, EmptyListRegistersNothing) {
    // Child M0 does carry a manager, so this shows that the list alone decides what is registered.
    // An empty list is a valid setup, and the SDK still counts as initialized.
    MakeSdk({"FrameworkManagerA"}, {});
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(VexloSDK::Instance()->isSDKInitialized());
    EXPECT_EQ(VexloSDK::Instance()->GetManager<FrameworkManagerA>(), nullptr);
}

// Each case has one faulty list entry. Registration stops there, so FrameworkManagerB, listed
// after the fault, can't be looked up. A manager listed before the fault stays registered, yet its
// Init doesn't run either.
TEST_F(RegistryTest, ConfigurationErrorStopsRegistrationAndEveryInit) {
    struct Case {
        const char* what;
        Strings types;
        Strings order;
        const char* message;
        // True when a FrameworkManagerA is listed ahead of the faulty entry, so GetManager still
        // finds it.
        bool firstRegistered;
    };
    const Case cases[] = {
        {"entry without a manager",
         {"FrameworkManagerA", "", "FrameworkManagerB"},
         {"M0", "M1", "M2"},
         "m_ManagerTransforms[1] ('M1') has no IVexloManager component",
         true},
        {"two of one class",
         {"FrameworkManagerA", "FrameworkManagerA", "FrameworkManagerB"},
         {"M0", "M1", "M2"},
         "m_ManagerTransforms[1] ('M1') is a second FrameworkManagerA",
         true},
        {"first entry broken",
         {"", "FrameworkManagerB"},
         {"M0", "M1"},
         "m_ManagerTransforms[0] ('M0') has no IVexloManager component",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A runtime for each case keeps the VexloSDK of one case from being found by the next.
        // Calls() is global and outlives the runtime, so it is cleared separately.
        engine::Runtime local(TestContentOptions());
        Calls().clear();
        // Registration happens while MakeSdk instantiates the object, so the capture has to start
        // before that call to see the error text.
        testing::internal::CaptureStderr();
        MakeSdk(c.types, c.order);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_TRUE(Calls().empty());
        VexloSDK* sdk = VexloSDK::Instance();
        EXPECT_EQ(sdk->GetManager<FrameworkManagerA>() != nullptr, c.firstRegistered);
        EXPECT_EQ(sdk->GetManager<FrameworkManagerB>(), nullptr);
    }
}

TEST_F(RegistryTest, SecondSdkDestroysItselfAndNothingInitsTwice) {
    rt.scenes().LoadScene("Boot");
    VexloSDK* first = VexloSDK::Instance();
    EXPECT_EQ(Calls(), (Strings{"B.Init", "A.Init"}));
    Calls().clear();
    rt.scenes().LoadScene("Boot");  // a copy in the new scene
    // A frame runs before the counting, so that an object whose destruction waits for the frame to
    // finish is gone by then.
    rt.Frame(1.f / 60);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(rt.FindObjectsOfType<VexloSDK>().size(), 1u);
    EXPECT_EQ(VexloSDK::Instance(), first);
    // The first SDK lives in the persistent scene, which is why the load of Empty below leaves
    // both it and its EventManager in place.
    EXPECT_EQ(first->gameObject()->scene(), &rt.persistentScene());
    rt.scenes().LoadScene("Empty");
    EXPECT_EQ(VexloSDK::Instance(), first);
    EXPECT_NE(first->GetManager<EventManager>(), nullptr);
}

TEST_F(RegistryTest, InstanceCreatesAnSdkWhenNoneExists) {
    // The test makes no SDK itself, so the object, its name and its place in the persistent scene
    // all come from this call. The second call must return the same one instead of creating
    // another.
    VexloSDK* sdk = VexloSDK::Instance();
    ASSERT_NE(sdk, nullptr);
    EXPECT_EQ(sdk->gameObject()->name, "VexloSDK");
    EXPECT_EQ(sdk->gameObject()->scene(), &rt.persistentScene());
    EXPECT_EQ(VexloSDK::Instance(), sdk);
}

namespace {
// The smallest controller that can be registered. Its setters do nothing, and the fixed level
// number 3 lets the test see that a call through the interface reaches this object.
class LevelOwner : public engine::Component, public IGameController {
public:
    int CurrentLevelNumber() const override { return 3; }
    void SetCurrentLevelNumber(int) override {}
    int CurrencyCollectedInLevel() const override { return 0; }
    void SetCurrencyCollectedInLevel(int) override {}
    void CompleteLevel(bool, int) override {}
    ::GameConfig* GameConfig() override { return nullptr; }
};
}  // namespace

TEST_F(RegistryTest, GameControllerIsEmptyUntilSetAndGoneWithItsObject) {
    VexloSDK* sdk = VexloSDK::Instance();
    EXPECT_EQ(sdk->Controller(), nullptr);
    EXPECT_EQ(sdk->GetGameController<LevelOwner>(), nullptr);
    // The owner is made in the active scene while the SDK is in the persistent one. Loading Empty
    // thus destroys the owner but not the SDK, whose Controller() must then give null instead of a
    // dangling pointer.
    auto* owner = engine::GameObject::Create("GameLevelManager")->AddComponent<LevelOwner>();
    sdk->SetController(owner);
    ASSERT_EQ(sdk->GetGameController<LevelOwner>(), owner);
    EXPECT_EQ(sdk->Controller()->CurrentLevelNumber(), 3);
    rt.scenes().LoadScene("Empty");  // the level's scene goes
    EXPECT_EQ(sdk->Controller(), nullptr);
}

TEST_F(RegistryTest, SceneRegistryRunsItsOwnOnAwakeThenManagersBeforeAnyEnable) {
    rt.scenes().LoadScene("Game");
    // The registry's own OnAwake comes first, then the managers' OnAwake, and OnEnable starts only
    // after the last of these. The two managers are enabled in the opposite order to their
    // awakening, so enabling doesn't follow the awake order.
    EXPECT_EQ(Calls(), (Strings{"GameManager.OnAwake", "Race.OnAwake", "Level.OnAwake", "Level.OnEnable",
                                "Race.OnEnable"}));
    BaseGameManager* gm = BaseGameManager::Instance();
    // Instance is asked for through the base class, and the cast shows that it finds the derived
    // manager placed in the scene.
    ASSERT_NE(dynamic_cast<RecordingGameManager*>(gm), nullptr);
    EXPECT_NE(gm->GetManager<SceneManagerA>(), nullptr);
    EXPECT_NE(gm->GetManager<SceneManagerB>(), nullptr);

    // Reloading builds a fresh registry and starts every manager again.
    Calls().clear();
    rt.scenes().LoadScene("Game");
    EXPECT_EQ(Calls(), (Strings{"GameManager.OnAwake", "Race.OnAwake", "Level.OnAwake", "Level.OnEnable",
                                "Race.OnEnable"}));
    // Fetched again because gm belonged to the scene that the reload replaced and must not be used
    // any more.
    BaseGameManager* again = BaseGameManager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetManager<SceneManagerA>(), nullptr);
    EXPECT_EQ(again->gameObject()->scene(), rt.activeScene());
}

TEST_F(RegistryTest, SceneRegistryWithEmptyListStillRunsItsOwnOnAwake) {
    // The JSON has no m_ManagerTransforms key, so the list keeps its empty default. That isn't an
    // error, and the registry still awakens.
    InstantiateJson(R"({"name": "GameManager", "components": [{"type": "RecordingGameManager"}]})");
    EXPECT_EQ(Calls(), (Strings{"GameManager.OnAwake"}));
}

TEST_F(RegistryTest, BrokenSceneRegistryRunsNoOnAwake) {
    testing::internal::CaptureStderr();
    // Level is a valid first entry, and the fault is at index 1. Neither Level nor the game
    // manager itself may then run OnAwake.
    InstantiateJson(R"({"name": "GameManager",
        "components": [{"type": "RecordingGameManager", "m_ManagerTransforms": ["Level", "Empty"]}],
        "children": [{"name": "Level", "components": [{"type": "SceneManagerA", "label": "Level"}]},
                     {"name": "Empty"}]})");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("GameManager.m_ManagerTransforms[1] ('Empty') has no IManager component"),
              std::string::npos)
        << err;
    // Level.OnEnable still arrives, because a broken registry holds back OnAwake but not the
    // enabling of components that exist.
    EXPECT_EQ(Calls(), (Strings{"Level.OnEnable"}));
}

TEST_F(RegistryTest, ListToolsRebuildFromActiveChildrenAndAddMissingManagers) {
    // The list starts empty and Init is held back, so the SDK registers nothing before the list
    // tools have run.
    engine::GameObject* root =
        MakeSdk({"FrameworkManagerA", "", "FrameworkManagerB", "DerivedManagerA"}, {}, false);
    root->children()[2]->SetActive(false);
    VexloSDK* sdk = root->GetComponent<VexloSDK>();
    sdk->RefreshManagersList();
    std::vector<std::string> names;
    for (const auto& t : sdk->managerTransforms()) names.push_back(t->gameObject()->name);
    // M1 is left out for having no manager and M2 for being inactive, which leaves the first and
    // last child.
    EXPECT_EQ(names, (Strings{"M0", "M3"}));

    testing::internal::CaptureStderr();
    // SceneManagerA implements IManager, not IVexloManager, so the framework registry refuses it
    // and reports why.
    EXPECT_FALSE(sdk->AddManagerOfType("SceneManagerA"));
    EXPECT_NE(
        testing::internal::GetCapturedStderr().find("'SceneManagerA' is not a registered IVexloManager type"),
        std::string::npos);
    EXPECT_TRUE(sdk->AddManagerOfType("FrameworkManagerB"));  // the inactive child already has one
    // True means that the type is present, not that something was added: the child count stays at
    // 4.
    EXPECT_EQ(root->children().size(), 4u);
    EXPECT_TRUE(sdk->AddManagerOfType("EventManager"));
    ASSERT_EQ(root->children().size(), 5u);
    // A type that is missing gets a new child, appended last and named after the type.
    EXPECT_EQ(root->children()[4]->name, "EventManager");
    EXPECT_NE(root->children()[4]->GetComponent<EventManager>(), nullptr);

    // Only chosen names are checked for presence or absence, so registering more manager types
    // does not upset this test.
    const Strings types = GetFilteredTypeList<IVexloManager>();
    for (const char* expected :
         {"DBManager", "EventManager", "SessionManager", "TimeManager", "FrameworkManagerA"})
        EXPECT_NE(std::find(types.begin(), types.end(), expected), types.end()) << expected;
    for (const char* unexpected : {"SceneManagerA", "VexloSDK", "EventDelegateManager"})
        EXPECT_EQ(std::find(types.begin(), types.end(), unexpected), types.end()) << unexpected;
}
