// The level map bar on the game's own marker template: which levels a band shows, which markers
// are done, current and waiting, where the race, practice and bonus markers fall, the world icons
// looping over the sprite list, and the marker pulse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/levels/IZoningElement.h"
#include "game/levels/TenStepZoningElement.h"
#include "game/levels/ZoningBarManager.h"
#include "game/levels/ZoningElement.h"

using namespace Vexlo::Tech;

namespace {
// Builds bars from JSON and reads them back as short strings, one character per marker, so that a
// whole band can be compared at once. World and Title work on the bar that MakeBar built last,
// through root.
struct ZoningBarManagerTest : ::testing::Test {
    void SetUp() override {
        engine::Log::SetLevel(engine::LogLevel::Off);
        rt.events().CaptureInMemory(true);
    }
    // A bar of `band` game markers, showing level `level`.
    ZoningBarManager* MakeBar(int band, int level) {
        // Object references are written as paths below the bar, such as Panel/Markers, so the
        // children at the end must keep the names used above them.
        nlohmann::json t = nlohmann::json::parse(R"({"name": "Bar", "components": [
            {"type": "ZoningBarManager", "m_ZoningBarPanel": "Panel", "ZoningElementTemplate": "templates/ui/ZoningElement",
             "m_ZoningElementParent": "Panel/Markers", "m_FromZoningIconUI": "Panel/From", "m_ToZoningIconUI": "Panel/To",
             "m_WorldTitleTM": "Panel/Title", "m_WorldNames": ["W1", "W2", "W3", "W4"],
             "m_IconSprites": ["ui/sprites/world_1.png", "ui/sprites/world_2.png", "ui/sprites/world_3.png",
                               "ui/sprites/world_4.png"]}],
          "children": [{"name": "Panel", "children": [{"name": "Markers"},
            {"name": "From", "components": [{"type": "Image"}]}, {"name": "To", "components": [{"type": "Image"}]},
            {"name": "Title", "components": [{"type": "Text"}]}]}]})");
        // Band and level go into the JSON before Instantiate, so the component already holds them
        // when Init creates the markers.
        t["components"][0]["m_ZoningBandCount"] = band;
        t["components"][0]["m_OverrideCurrentLevelNumber"] = level;
        root = engine::Instantiate(engine::Template("test/bar.json", t));
        auto* bar = root->GetComponent<ZoningBarManager>();
        bar->Init();
        return bar;
    }
    // Reads the child's own switch, so the looks can be checked while the panel above the markers
    // is hidden.
    static bool On(IZoningElement* e, const char* child) {
        return e->transform()->Find(child)->gameObject()->activeSelf();
    }
    // Per marker: 'd' done, 'C' current, '.' waiting.
    static std::string Looks(const ZoningBarManager& bar) {
        std::string s;
        for (const auto& ref : bar.ZoningElements()) {
            IZoningElement* e = ref.Get();
            const bool active = On(e, "Active"), highlight = On(e, "Highlight"), inactive = On(e, "Inactive");
            // The current marker has Highlight and Inactive on together, so it is tested before
            // the plain Inactive case, which would otherwise claim it as waiting. A marker with
            // none of these combinations gives '?', which no expected string contains.
            s += active && !highlight && !inactive  ? 'd'
                 : highlight && inactive && !active ? 'C'
                 : inactive                         ? '.'
                                                    : '?';
        }
        return s;
    }
    // Per marker, the icon on show: a(i race), p(ractice), b(onus), c(omplete), - none, ? several.
    static std::string Icons(const ZoningBarManager& bar) {
        std::string s;
        for (const auto& ref : bar.ZoningElements()) {
            IZoningElement* e = ref.Get();
            // Letters are gathered first so that two icons shown at once come out as '?' instead
            // of one hiding the other.
            std::string on;
            if (On(e, "AIRaceIcon")) on += 'a';
            if (On(e, "PracticeIcon")) on += 'p';
            if (On(e, "BonusIcon")) on += 'b';
            if (On(e, "CompleteIcon")) on += 'c';
            s += on.empty() ? '-' : on.size() == 1 ? on[0] : '?';
        }
        return s;
    }
    std::string Number(const ZoningBarManager& bar, size_t i) {
        return bar.ZoningElements()[i]
            ->transform()
            ->Find("Number")
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->text();
    }
    // Which world sprite (1-based) an icon shows; 0 for none of them.
    int World(const char* child) {
        auto shown = root->transform()
                         ->Find(std::string("Panel/") + child)
                         ->gameObject()
                         ->GetComponent<engine::UIImage>()
                         ->sprite();
        // Sprites are compared by identity, which relies on the cache returning the same object
        // for the same path. The null check keeps an image without a sprite from matching a file
        // that failed to load.
        for (int w = 1; w <= 4; ++w)
            if (shown && shown == engine::SpriteCache::Load("ui/sprites/world_" + std::to_string(w) + ".png"))
                return w;
        return 0;
    }
    std::string Title() {
        return root->transform()->Find("Panel/Title")->gameObject()->GetComponent<engine::Text>()->text();
    }
    engine::Runtime rt;
    engine::GameObject* root = nullptr;
};
}  // namespace

TEST_F(ZoningBarManagerTest, BandsShowTheRightLevelsLooksIconsAndWorlds) {
    struct Case {
        int band, level, first;
        const char* looks;
        const char* icons;
        int from, to;
    };
    // Worlds follow the band index, counted from 0 and looped over four sprites. Level 38 in bands
    // of five lies in 36 to 40, band index 7: 7 % 4 is 3, so From is the fourth world, and index 8
    // loops To back to the first. In the first row, marker 4 is a special level already passed, so
    // it shows the complete icon, while the race at 7 and practice at 10 keep their own.
    const Case cases[] = {
        {10, 7, 1, "ddddddC...", "---c--a--p", 1, 2},    // middle of the first band
        {10, 23, 21, "ddC.......", "--b--a--p-", 3, 4},  // past level 10 the special markers move
        {10, 10, 1, "dddddddddC", "---c--c--p", 1, 2},   // last level of a band
        {5, 1, 1, "C....", "---b-", 1, 2},               // the very start
        {5, 6, 6, "C....", "---b-", 2, 3},
        {5, 21, 21, "C....", "--b--", 1, 2},  // band index 4 loops to the first world
        {5, 38, 36, "ddC..", "--b--", 4, 1},  // the next world loops too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("band " + std::to_string(c.band) + ", level " + std::to_string(c.level));
        ZoningBarManager* bar = MakeBar(c.band, c.level);
        // The markers exist after Init; UpdateZoningBar only fills them in, so the count can be
        // checked before it.
        ASSERT_EQ(bar->ZoningElements().size(), static_cast<size_t>(c.band));
        EXPECT_FALSE(bar->IsBarShown()) << "the bar starts hidden";
        bar->UpdateZoningBar();
        EXPECT_EQ(bar->CurrentLevelNumber(), c.level);
        EXPECT_EQ(Number(*bar, 0), std::to_string(c.first));
        EXPECT_EQ(Number(*bar, static_cast<size_t>(c.band - 1)), std::to_string(c.first + c.band - 1));
        EXPECT_EQ(Looks(*bar), c.looks);
        EXPECT_EQ(Icons(*bar), c.icons);
        EXPECT_EQ(World("From"), c.from);
        EXPECT_EQ(World("To"), c.to);
        EXPECT_EQ(Title(), "W" + std::to_string(c.from));
        // Each case builds a new bar, so the old one is destroyed and a frame is run before the
        // next MakeBar replaces root.
        engine::Destroy(root);
        rt.Frame(1.f / 60);
    }
}

TEST_F(ZoningBarManagerTest, OneBandPerLevelStillNamesAWorld) {
    // A band count of -1 puts each level in a band of its own, whose index runs below zero.
    ZoningBarManager* bar = MakeBar(-1, 3);
    // A negative band count makes no markers, but the refresh must still work: level 3 has to land
    // on worlds 3 and 4, inside the four names and sprites.
    EXPECT_TRUE(bar->ZoningElements().empty());
    bar->UpdateZoningBar();
    EXPECT_EQ(World("From"), 3);
    EXPECT_EQ(World("To"), 4);
    EXPECT_EQ(Title(), "W3");
}

TEST_F(ZoningBarManagerTest, CurrentMarkerPulsesUntilTheNextRefreshAndTheBarShowsAndHides) {
    ZoningBarManager* bar = MakeBar(5, 3);
    bar->UpdateZoningBar();
    bar->ShowBar();
    EXPECT_TRUE(bar->IsBarShown());
    // Level 3 is the third marker, index 2. Both pointers are used again after the second refresh,
    // so levels 3 and 4, which share the band 1 to 5, must be shown by the same marker objects.
    IZoningElement* current = bar->ZoningElements()[2].Get();
    IZoningElement* done = bar->ZoningElements()[0].Get();
    float biggest = 1.f;
    // Sixty frames of 1/60 s cover one full pulse. The largest scale is kept along the way because
    // the marker is back at rest by the end, where a single look would miss the peak.
    for (int i = 0; i < 60; ++i) {
        rt.Frame(1.f / 60);
        biggest = std::max(biggest, current->transform()->localScale().x);
        EXPECT_FLOAT_EQ(done->transform()->localScale().x, 1.f);
    }
    EXPECT_NEAR(biggest, 1.1f, 0.01f) << "up to 1.1 times in 0.5 s, then back";
    EXPECT_NEAR(current->transform()->localScale().x, 1.f, 0.01f) << "and back to 1 at 1 s";
    // The next level: the old current marker is done and still, the next one pulses.
    bar->SetOverrideCurrentLevelNumber(4);
    bar->UpdateZoningBar();
    // Checked before any frame runs: the refresh itself must put the old marker at exactly 1, not
    // leave it slightly off from its last step.
    EXPECT_FLOAT_EQ(current->transform()->localScale().x, 1.f);
    // A quarter of a second is halfway up the pulse, so the new marker is clearly larger while the
    // old one stays still.
    rt.Frame(0.25f);
    EXPECT_FLOAT_EQ(current->transform()->localScale().x, 1.f);
    EXPECT_GT(bar->ZoningElements()[3]->transform()->localScale().x, 1.01f);
    EXPECT_EQ(Looks(*bar), "dddC.");
    bar->HideBar();
    EXPECT_FALSE(bar->IsBarShown());
}

TEST_F(ZoningBarManagerTest, TenStepMarkerPulsesOnlyWhenHighlighted) {
    engine::GameObject* go = engine::Instantiate(engine::Template("test/step.json", nlohmann::json::parse(R"({
        "name": "Step", "components": [{"type": "TenStepZoningElement", "m_Inactive": "Off", "m_Active": "On",
                                          "m_Highlight": "Glow"}],
        "children": [{"name": "Off"}, {"name": "On"}, {"name": "Glow"}]})")));
    auto* step = go->GetComponent<TenStepZoningElement>();
    // Numbering alone starts no pulse, which gives the later checks a resting state to compare
    // with.
    step->Init(1);
    EXPECT_FALSE(step->IsPulsing());
    step->Active();
    // Active leaves the Off child on beneath On, unlike the bar's ordinary markers, whose done
    // look has Inactive switched off.
    EXPECT_TRUE(On(step, "Off"));
    EXPECT_TRUE(On(step, "On"));
    EXPECT_FALSE(On(step, "Glow"));
    step->Highlight();
    EXPECT_TRUE(step->IsPulsing());
    EXPECT_TRUE(On(step, "Glow"));
    // The step falls inside the rise, so the marker has grown but not yet returned. The next Init
    // therefore has a scale to undo and must set it to exactly 1 without waiting for a frame.
    rt.Frame(0.15f);
    EXPECT_GT(go->transform()->localScale().x, 1.f);
    step->Init(2);  // numbered again: still and at rest
    EXPECT_FALSE(step->IsPulsing());
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.f);
    // The marker was last highlighted, so this also checks that Inactive clears both the On and
    // Glow children left over from that state.
    step->Inactive();
    EXPECT_FALSE(On(step, "On"));
    EXPECT_FALSE(On(step, "Glow"));
}
