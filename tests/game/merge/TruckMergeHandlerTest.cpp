// The alternative display of the highest merge object and the merge screen's developer keys.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/input/InputSystem.h"
#include "game/framework/DBManager.h"
#include "game/framework/VexloSDK.h"
#include "game/merge/MergeCanvas.h"
#include "game/merge/MergeManager.h"
#include "game/merge/TruckMergeHandler.h"
#include "tests/game/merge/MergeScreenFixture.h"

namespace {

// Object fields name their target by its path below the root, as in Truck/Holder. The fixture
// finds the parts by the same paths, so renaming a child means changing both.
constexpr const char* TRUCK_BOARD = R"({"name": "GameManager",
  "components": [{"type": "BaseGameManager", "m_ManagerTransforms": ["Merge"]}],
  "children": [
    {"name": "Merge", "components": [{"type": "MergeManager", "m_MergeObjectList": "config/merge/MergeObjectList",
      "m_MergeCanvas": "MergeCanvas", "m_StatsCanvas": "MergeCanvas/Stats", "m_PlayButton": "MergeCanvas/PlayButton"}]},
    {"template": "templates/merge/MergeCanvas"},
    {"name": "Truck", "components": [{"type": "TruckMergeHandler", "m_MergeManager": "Merge", "m_VisualHolder": "Truck/Holder"}],
     "children": [{"name": "Holder"}]}]})";

// Builds a whole board from the JSON above, with a stored highest level already in place.
struct TruckMergeHandlerTest : MergeScreenTest {
    void SetUp() override {
        MergeScreenTest::SetUp();
        // The payload has to be stored before the board is instantiated, so that the manager finds
        // it when it starts. With a stored level of 3 the truck first shows Ball02.
        MergeManager::Payload stored;
        stored.currentHighestMergeLevel = 3;
        Vexlo::Tech::VexloSDK::Existing()->GetManager<Vexlo::Tech::DBManager>()->SetPayload(
            MergeManager::KEY_PREFIX, stored);
        root = engine::Instantiate(engine::Template("test/truck.json", nlohmann::json::parse(TRUCK_BOARD)));
        manager = root->transform()->Find("Merge")->gameObject()->GetComponent<MergeManager>();
        truck = root->transform()->Find("Truck")->gameObject()->GetComponent<TruckMergeHandler>();
        // One frame passes so that each test sees the board after its first update.
        RunFor(1.f / 60);
    }
    size_t HolderChildren() const {
        return root->transform()->Find("Truck/Holder")->gameObject()->children().size();
    }
    engine::GameObject* root = nullptr;
    MergeManager* manager = nullptr;
    TruckMergeHandler* truck = nullptr;
};

TEST_F(TruckMergeHandlerTest, ShowsTheHighestObjectAndSwapsItOnANewBallLevel) {
    ASSERT_NE(truck->ShownObject(), nullptr);
    EXPECT_EQ(truck->ShownObject()->gameObject()->name, "Ball02");
    manager->OnObjectMerged(3, 0, 1);
    // The swap is checked on both sides of the change: at 0.1 s the old ball is still there, at
    // 0.3 s the new one has taken its place.
    RunFor(0.1f);
    EXPECT_EQ(truck->ShownObject()->gameObject()->name, "Ball02") << "the old one shrinks first";
    RunFor(0.2f);
    EXPECT_EQ(truck->ShownObject()->gameObject()->name, "Ball03");
    // One child means the old ball has left the holder and is not merely hidden behind the new
    // one.
    EXPECT_EQ(HolderChildren(), 1u);
}

TEST_F(TruckMergeHandlerTest, TheDebugChestAndTheDeveloperKeys) {
    // The debug chest lands in the manager's own payload, which is why the checks read it there
    // and not from the truck.
    truck->AddNewChest();
    ASSERT_EQ(manager->payload().ChestDetails.size(), 1u);
    EXPECT_EQ(manager->payload().ChestDetails[0].unlockTime, 2);
    EXPECT_EQ(manager->payload().ChestDetails[0].coinAmt, 100);
    auto* canvas = root->transform()->Find("MergeCanvas")->gameObject()->GetComponent<MergeCanvas>();
    // The canvas is hidden first, so only the H key can make the last check pass. The key press
    // takes effect in the frame that follows.
    canvas->Disable();
    input->PressKey(SDLK_h);
    RunFor(1.f / 60);
    EXPECT_TRUE(canvas->isShown());
}

}  // namespace
