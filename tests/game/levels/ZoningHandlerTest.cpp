// The self-contained marker row: the fill runs from one step below the current level's place up
// to it, then the current marker lights; on a band's first level that happens at once.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/ui/UIImage.h"
#include "game/framework/IGameController.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/ZoningHandler.h"

using namespace Vexlo::Tech;

namespace {
// Lets a test alone decide the level: MakeRow sets `level` before the row is enabled, and the
// handler's fill target and markers follow from it. It is a Component as well as an
// IGameController, so the object that carries VexloSDK can hold it too. The tests then step frames
// by hand and read the fill and the markers between steps.
struct LevelOwner : engine::Component, IGameController {
    int CurrentLevelNumber() const override { return level; }
    void SetCurrentLevelNumber(int value) override { level = value; }
    int CurrencyCollectedInLevel() const override { return 0; }
    void SetCurrencyCollectedInLevel(int) override {}
    void CompleteLevel(bool, int) override {}
    ::GameConfig* GameConfig() override { return nullptr; }
    int level = 1;
};

struct ZoningHandlerTest : ::testing::Test {
    void SetUp() override {
        engine::Log::SetLevel(engine::LogLevel::Off);
        engine::GameObject* sdk = engine::GameObject::Create("VexloSDK");
        owner = sdk->AddComponent<LevelOwner>();
        sdk->AddComponent<VexloSDK>()->SetController(owner);
    }
    // A disabled row of five game markers with a fill image; enabling it starts the fill.
    ZoningHandler* MakeRow(int level) {
        owner->level = level;
        nlohmann::json t = nlohmann::json::parse(R"({"name": "Row", "active": false, "components": [
            {"type": "ZoningHandler", "m_ZoningElements": ["M1", "M2", "M3", "M4", "M5"], "m_ProgressionImage": "Fill"}],
          "children": [{"name": "Fill", "components": [{"type": "Image", "m_Type": "Filled", "m_FillAmount": 1}]}]})");
        // The names must match m_ZoningElements above, because the handler refers to its markers
        // by name.
        for (int i = 1; i <= 5; ++i)
            t["children"].push_back({{"template", "templates/ui/ZoningElement"},
                                     {"overrides", {{"name", "M" + std::to_string(i)}}}});
        row = engine::Instantiate(engine::Template("test/row.json", t));
        row->SetActive(true);
        return row->GetComponent<ZoningHandler>();
    }
    // The path is relative to the row and must exist, since the result of Find is used without a
    // check.
    bool On(const char* path) { return row->transform()->Find(path)->gameObject()->activeSelf(); }
    float Fill() {
        return row->transform()->Find("Fill")->gameObject()->GetComponent<engine::UIImage>()->fillAmount();
    }
    engine::Runtime rt;
    LevelOwner* owner = nullptr;
    engine::GameObject* row = nullptr;
};
}  // namespace

TEST_F(ZoningHandlerTest, FillRunsUpToTheCurrentLevelThenLightsItsMarker) {
    ZoningHandler* handler = MakeRow(8);  // third level of the band 6..10
    // Level 8 has index (8 - 1) % 5 = 2 in its band, and five markers leave four gaps, so the
    // target is 2 / 4 = 0.5 and the start is one gap lower, 0.25. The template's fill amount of 1
    // is already overwritten before any frame runs.
    EXPECT_FLOAT_EQ(handler->FillAmountTarget(), 0.5f);
    EXPECT_FLOAT_EQ(Fill(), 0.25f);
    EXPECT_TRUE(On("M1/Active"));
    EXPECT_TRUE(On("M2/Active"));
    EXPECT_TRUE(On("M3/Inactive"));
    EXPECT_FALSE(On("M3/Highlight"));
    EXPECT_TRUE(On("M4/Inactive"));
    for (int i = 0; i < 48; ++i) rt.Frame(1.f / 60);  // 0.8 s at 0.3 a second: 0.49
    EXPECT_FALSE(handler->FillDone());
    EXPECT_FALSE(On("M3/Highlight"));
    // These make 52 frames, worth 0.26 of fill. Unclamped, that would give 0.51, so the 0.5 below
    // also shows that the fill stops at its target.
    for (int i = 0; i < 4; ++i) rt.Frame(1.f / 60);
    EXPECT_TRUE(handler->FillDone());
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    EXPECT_TRUE(On("M3/Highlight"));
}

TEST_F(ZoningHandlerTest, FirstLevelOfABandLightsOnTheFirstFrame) {
    ZoningHandler* handler = MakeRow(11);
    EXPECT_FLOAT_EQ(handler->FillAmountTarget(), 0.f);
    EXPECT_FLOAT_EQ(Fill(), 0.f);
    // Start and target are both 0 here, yet enabling alone lights nothing: the highlight comes
    // with the first frame.
    EXPECT_FALSE(On("M1/Highlight"));
    rt.Frame(1.f / 60);
    EXPECT_TRUE(handler->FillDone());
    EXPECT_TRUE(On("M1/Highlight"));
    EXPECT_TRUE(On("M5/Inactive"));
}
