// Palettes: the world's palette advancing every LoopEvery wins, what the sink receives, the
// payload's worlds, the override, scenery shown only in whitelisted scenes, bad labels.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIImage.h"
#include "game/framework/EventManager.h"
#include "game/framework/DBManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/Palette.h"
#include "game/levels/PaletteCustomSettingsHelper.h"
#include "game/levels/RenderPaletteSink.h"
#include "tests/game/levels/LevelsFixture.h"

namespace {

// Each test boots a whole game of its own, so wins and overrides do not carry over. Both members
// are initialised before the constructor body runs, which is why the recorder can be handed to the
// palette manager there; it records what is applied from then on, not what the boot did.
struct PaletteTest : ::testing::Test {
    PaletteTest() { run.palettes().SetSink(sink); }
    std::string Current() const { return run.palettes().CurrentPalette()->assetPath(); }
    AppRun run;
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
};

}  // namespace

TEST_F(PaletteTest, EveryLoopEveryWinsTheWorldMovesToItsNextPaletteAndWraps) {
    PaletteManager& palettes = run.palettes();
    const char* files[] = {"levels/palettes/p0.json", "levels/palettes/p1.json", "levels/palettes/p2.json"};
    // Each pass applies first and counts a win afterwards, so the checks see the state after
    // exactly that many wins. At 4 wins the palette is still p0 with a count of 4; at 5 it is p1
    // and the count is back to 0. At 15 wins (15 / 5) % 3 is 0, so the world has wrapped to p0,
    // and 16 shows it counting on from there.
    for (int wins = 0; wins <= 16; ++wins) {
        palettes.ApplyPaletteFor(PaletteWorld::DefaultLevels);
        EXPECT_EQ(Current(), files[(wins / 5) % 3]) << wins << " wins";
        EXPECT_EQ(
            palettes.payload().WorldToPayloadConfigDict.at(PaletteWorld::DefaultLevels).AppliedPaletteCount,
            wins % 5);
        palettes.IncrementPaletteFor(PaletteWorld::DefaultLevels);
    }
    // The second argument is the list length: from the last of three entries the next index is 0,
    // not 3.
    EXPECT_EQ(PaletteManager::GetIncrementedIndex(2, 3), 0);
    EXPECT_EQ(PaletteManager::GetIncrementedIndex(0, 3), 1);
}

TEST_F(PaletteTest, ApplyingSendsEveryLabelledValueThenFogAmbientAndSky) {
    run.palettes().ApplyPaletteFor(PaletteWorld::Practice);
    // Comparing the whole list fixes the order as well as the values, and fails on any extra call.
    // The sky line ends in a space because this palette's skybox name is empty, and the sink is
    // still told so.
    EXPECT_EQ(sink->calls, (std::vector<std::string>{
                               "color levels/materials/ground _Color 0.1,0.5,0.5,1",
                               "texture levels/materials/ground _MainTex builtin/white",
                               "float levels/materials/ground _Rim 0.1",
                               "fog 1,1,1,1 0.01",
                               "ambient 0.2,0.2,0.2,1",
                               "sky ",
                           }));
    ASSERT_NE(run.palettes().CurrentPalette()->GetCustomSettingFor("Bar"), nullptr);
    EXPECT_EQ(run.palettes().CurrentPalette()->GetCustomSettingFor("Foo"), nullptr);
}

TEST_F(PaletteTest, WorldsMissingFromThePayloadStartAtTheirFirstPalette) {
    // The entry for Rocket appears only when its palette is first applied, so the absence must be
    // checked before that call.
    const auto& worlds = run.palettes().payload().WorldToPayloadConfigDict;
    EXPECT_EQ(worlds.size(), 3u);
    EXPECT_EQ(worlds.count(PaletteWorld::Rocket), 0u);
    run.palettes().ApplyPaletteFor(PaletteWorld::Rocket);
    EXPECT_EQ(run.palettes().payload().WorldToPayloadConfigDict.count(PaletteWorld::Rocket), 1u);
    EXPECT_EQ(Current(), "levels/palettes/p1.json");
}

TEST_F(PaletteTest, TheOverrideForcesOnePalette) {
    // The override replaces both the world and the index. The call asks for DefaultLevels, yet the
    // result is the second palette of Bonus, which is p0.
    run.palettes().OverridePaletteWorld = PaletteWorld::Bonus;
    run.palettes().OverridePaletteIndex = 1;
    run.palettes().ApplyPaletteFor(PaletteWorld::DefaultLevels);
    EXPECT_EQ(Current(), "levels/palettes/p0.json");
    // An index past the end of the list is an error, not a wrap, and its message points at the
    // entry that was asked for.
    run.palettes().OverridePaletteIndex = 7;
    EXPECT_NE(ContentErrorOf([&] {
                  run.palettes().ApplyPaletteFor(PaletteWorld::DefaultLevels);
              }).find("/PaletteDataSet/7"),
              std::string::npos);
}

TEST_F(PaletteTest, WinsOnBonusLevelsAdvanceTheDefaultWorld) {
    run.levels().PostCurrentLevel(3);  // the bonus level
    // Loading the game scene applies the palette for the posted level, so no explicit
    // ApplyPaletteFor is needed here.
    run.rt.scenes().LoadScene("Game");
    EXPECT_EQ(Current(), "levels/palettes/p2.json");  // the Bonus world's first palette
    run.levels().CompleteLevel(true, 0);
    const auto& worlds = run.palettes().payload().WorldToPayloadConfigDict;
    // The win is counted for DefaultLevels although the palette on show belongs to Bonus, whose
    // index stays where it was.
    EXPECT_EQ(worlds.at(PaletteWorld::DefaultLevels).AppliedPaletteCount, 1);
    EXPECT_EQ(worlds.at(PaletteWorld::Bonus).CurrentPaletteIndex, 0);
}

TEST_F(PaletteTest, SceneryShowsOnlyInWhitelistedScenes) {
    // The scenery objects sit below the palette manager's own transform, so they outlast the scene
    // changes that follow and the two pointers stay usable.
    engine::Transform* manager = run.palettes().transform();
    engine::GameObject* env0 = manager->Find("Env0")->gameObject();
    engine::GameObject* env2 = manager->Find("Env2")->gameObject();
    run.palettes().ApplyPaletteFor(PaletteWorld::DefaultLevels);
    EXPECT_TRUE(env0->activeSelf());
    run.rt.scenes().LoadScene("Other");
    EXPECT_FALSE(env0->activeSelf());
    run.rt.scenes().LoadScene("Game");
    EXPECT_TRUE(env0->activeSelf());
    // Ten wins are two steps of five, from p0 to p2. The scenery changes when the new palette is
    // applied, hiding Env0 and showing Env2.
    for (int i = 0; i < 10; ++i) run.palettes().IncrementPaletteFor(PaletteWorld::DefaultLevels);
    run.palettes().ApplyPaletteFor(PaletteWorld::DefaultLevels);
    EXPECT_FALSE(env0->activeSelf());
    EXPECT_TRUE(env2->activeSelf());
}

TEST_F(PaletteTest, ALabelTheSettingsLackNamesThePaletteAndEntry) {
    auto palette = run.rt.assets().Load<Palette>("levels/palettes/bad_label");
    PaletteUtil::LabelMap map;
    // The label map is built from the settings first, since ApplyPalette resolves each label
    // through it. The second colour entry of this palette, index 1, uses a label that the map
    // lacks, and the message must give the file, the place in it and the label.
    PaletteUtil::LoadDictiononaryFromSettings(
        *run.rt.assets().Load<PaletteSettings>("levels/palettes/settings"), map);
    const std::string message = ContentErrorOf([&] { PaletteUtil::ApplyPalette(*palette, map, *sink); });
    for (const char* m : {"levels/palettes/bad_label.json", "/ColorConfigs/1/Label", "'Nope'"})
        EXPECT_NE(message.find(m), std::string::npos) << message;
}

TEST_F(PaletteTest, TheRendererSinkRecoloursSharedMaterialsAndTheSceneAir) {
    // Render settings are shared by the whole process, so they are reset at both ends: values from
    // earlier tests must not reach this one, nor its values later ones.
    engine::RenderSettings::Reset();
    run.palettes().SetSink(std::make_shared<RenderPaletteSink>());
    for (int i = 0; i < 10; ++i) run.palettes().IncrementPaletteFor(PaletteWorld::DefaultLevels);
    run.palettes().ApplyPaletteFor(PaletteWorld::DefaultLevels);
    // The material is loaded by path after the palette was applied, and must be the shared
    // instance the sink changed. A separate copy would still carry the colours from its file.
    auto ground = run.rt.assets().Load<engine::Material>("levels/materials/ground");
    EXPECT_FLOAT_EQ(ground->GetColor("_Color").x, 0.2f);
    EXPECT_FLOAT_EQ(ground->GetFloat("_Rim"), 0.2f);
    EXPECT_NE(ground->GetTexture("_MainTex"), nullptr);
    const engine::RenderSettings& air = engine::RenderSettings::Current();
    EXPECT_FLOAT_EQ(air.fogDensity, 0.02f);
    EXPECT_FLOAT_EQ(air.ambientLight.x, 0.2f);
    ASSERT_NE(air.skybox, nullptr);
    EXPECT_FLOAT_EQ(air.SkyTop().z, 1.f);
    engine::RenderSettings::Reset();
}

TEST_F(PaletteTest, ASavedIndexPastAShorterListStartsTheWorldOver) {
    PaletteManager::Payload older = PaletteManager::DefaultPayload();
    // Practice gets an index beyond its present list, as if the list had been longer when the game
    // was saved.
    older.WorldToPayloadConfigDict[PaletteWorld::Practice] = {4, 3};
    Vexlo::Tech::VexloSDK::Existing()->GetManager<Vexlo::Tech::DBManager>()->SetPayload(
        PaletteManager::DBKey(), older);
    // Init runs again so that the manager takes up the payload just stored. Applying then falls
    // back to the first palette and clears the win count too, rather than keeping part of an entry
    // that no longer fits.
    run.palettes().Init();
    run.palettes().ApplyPaletteFor(PaletteWorld::Practice);
    EXPECT_EQ(Current(), "levels/palettes/p1.json");
    const auto& practice = run.palettes().payload().WorldToPayloadConfigDict.at(PaletteWorld::Practice);
    EXPECT_EQ(practice.CurrentPaletteIndex, 0);
    EXPECT_EQ(practice.AppliedPaletteCount, 0);
}

TEST_F(PaletteTest, InterfaceImagesTakeTheLoadedPalettesCustomColours) {
    auto* go = engine::GameObject::Create("Tinted");
    auto* bar = go->AddComponent<engine::UIImage>();
    auto* other = engine::GameObject::Create("Untinted")->AddComponent<engine::UIImage>();
    other->SetColor(engine::Vec4(0.2f, 0.3f, 0.4f, 1.f));
    auto* helper = go->AddComponent<PaletteCustomSettingsHelper>();
    // The second pair names a label that the palettes do not define. Its image must keep the
    // colour set above, which shows that a missing label is skipped and not painted with a
    // default.
    helper->Configs = {{"Bar", bar}, {"NoSuchLabel", other}};
    Vexlo::Tech::EventManager* events = Vexlo::Tech::VexloSDK::Existing()->GetManager<Vexlo::Tech::EventManager>();
    // p0 then p1 (its override), each announced by a level load.
    run.palettes().ApplyPaletteFor(PaletteWorld::DefaultLevels);
    // The helper recolours its images on this event, so it has to follow ApplyPaletteFor for the
    // new palette's values to be picked up.
    events->TriggerEvent(Vexlo::Tech::Bindings::Events::OnLevelLoaded);
    EXPECT_EQ(bar->color(), engine::Vec4(1, 0, 0, 1));
    run.palettes().OverridePaletteWorld = PaletteWorld::DefaultLevels;
    run.palettes().OverridePaletteIndex = 1;
    run.palettes().ApplyPaletteFor(PaletteWorld::DefaultLevels);
    events->TriggerEvent(Vexlo::Tech::Bindings::Events::OnLevelLoaded);
    EXPECT_EQ(bar->color(), engine::Vec4(0, 1, 0, 1));
    EXPECT_EQ(other->color(), engine::Vec4(0.2f, 0.3f, 0.4f, 1.f));
}
