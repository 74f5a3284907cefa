// The practice manager and the floating words: markers shown per goal of the level, ticks and
// the count as goals are met (also past the markers and on other levels), the overlay after Play,
// the vignette flash, slow motion and tap, and the label pool of the text feedback.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "game/levels/HCLevelConfig.h"
#include "game/practice/BonusLevelManager.h"
#include "game/practice/PracticeGoalUI.h"
#include "game/presentation/FeedbackUI.h"
#include "game/presentation/TextFeedback.h"
#include "tests/game/practice/PracticeFixture.h"

namespace {

// Reads the marker's own active flag, so the state of a parent does not matter.
bool Shown(const engine::Ref<PracticeGoalUI>& marker) {
    return marker->gameObject()->activeSelf();
}
// The tick has its own flag too: it can be on while the marker that holds it is hidden.
bool Ticked(const engine::Ref<PracticeGoalUI>& marker) {
    return marker->m_Tick->activeSelf();
}

struct BonusLevelManagerTest : PracticeTest {
    // Gives the manager a quad with the vignette material, so a test can watch the flash. Without
    // this call the manager has no vignette renderer, as in the tests that only count goals.
    engine::MeshRenderer* AddVignette(BonusLevelManager& manager) {
        engine::GameObject* go = engine::Instantiate(engine::Template(
            "test/vignette.json", nlohmann::json::parse(R"({"name": "Vignette", "components": [
              {"type": "MeshRenderer", "mesh": "quad", "material": "materials/practice/Vignette"}]})")));
        manager.m_Vinette = go->GetComponent<engine::MeshRenderer>();
        return manager.m_Vinette.Get();
    }
    // Reads the shared material and not a copy made for this renderer, so a value left behind by a
    // flash would be seen here.
    static float Power(const engine::MeshRenderer& vignette) {
        return vignette.sharedMaterial()->GetFloat(BonusLevelManager::VIGNETTE_PROPERTY);
    }
};

TEST_F(BonusLevelManagerTest, PracticeLevelShowsItsMarkersAndCountsEveryGoalPastThem) {
    // Six markers for a level of three goals: markers 0 to 2 are shown and 3 to 5 stay hidden.
    BonusLevelManager* manager = MakeManager(6);
    LoadLevel(PracticeLevel(3));
    const auto& markers = manager->m_InLevelPracticeGoalUIs;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Shown(markers[i]), i < 3) << i;

    // The fourth goal goes past the level's three. It is still counted, and it ticks marker 3 even
    // though that marker is hidden.
    for (int i = 0; i < 4; ++i) RaiseGoal();
    EXPECT_EQ(manager->m_GoalsCompleted, 4);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Ticked(markers[i]), i < 4) << i;
    const auto goals = Lines("goal");
    ASSERT_EQ(goals.size(), 4u);
    // The index counts from 0 and the count from 1, while the total stays what the level asked
    // for. The fourth goal therefore logs index 3, count 4, total 3.
    EXPECT_NE(goals.back().find("\"index\":3,\"count\":4,\"total\":3"), std::string::npos) << goals.back();
}

TEST_F(BonusLevelManagerTest, MoreGoalsThanMarkersStillCountWithoutTicking) {
    BonusLevelManager* manager = MakeManager(2);
    LoadLevel(PracticeLevel(2));
    // The third goal has no marker to tick. The count must still reach 3, without reaching past
    // the end of the marker list.
    for (int i = 0; i < 3; ++i) RaiseGoal();
    EXPECT_EQ(manager->m_GoalsCompleted, 3);
    EXPECT_TRUE(Ticked(manager->m_InLevelPracticeGoalUIs[1]));
}

TEST_F(BonusLevelManagerTest, OverlayShowsAfterPlayOnPracticeLevelsOnlyAndGoesAtTheEnd) {
    // The race level runs first and the practice level second, each with its own manager and
    // canvas.
    for (bool practice : {false, true}) {
        BonusLevelManager* manager = MakeManager(3);
        auto* canvas = Object("Overlay")->AddComponent<engine::Canvas>();
        // The canvas starts disabled, so finding it enabled after Play shows that the manager
        // turned it on.
        canvas->SetEnabled(false);
        manager->m_InLevelCanvas = canvas;
        auto level = PracticeLevel(2);
        level->IsPracticeLevel = practice;
        LoadLevel(level);
        manager->OnPlayClicked(nullptr);
        EXPECT_EQ(canvas->enabled(), practice);
        manager->OnGameEnd({});
        EXPECT_FALSE(canvas->enabled());
        // The manager is destroyed at once, so that the next pass has only its own manager
        // listening to the events.
        engine::DestroyImmediate(manager->gameObject());
    }
}

// Being on a race level only hides the markers; the count, flash, slow motion and haptic tap all
// still happen.
TEST_F(BonusLevelManagerTest, GoalOnARaceLevelStillFlashesSlowsAndTapsWithMarkersHidden) {
    BonusLevelManager* manager = MakeManager(3);
    engine::MeshRenderer* vignette = AddVignette(*manager);
    auto race = PracticeLevel(2);
    race->IsPracticeLevel = false;
    LoadLevel(race);
    RaiseGoal();
    EXPECT_EQ(manager->m_GoalsCompleted, 1);
    EXPECT_FALSE(Shown(manager->m_InLevelPracticeGoalUIs[0]));
    EXPECT_LT(rt.time().timeScale, 1.f);
    EXPECT_FALSE(Lines("haptic").empty());

    // Frames are stepped by hand here, because the goal has slowed game time and RunFor would need
    // more frames for the same span. Twelve frames are sampled because the flash rises and falls
    // within them.
    float peak = 0.f;
    for (int i = 0; i < 12; ++i) {
        rt.Frame(1.f / 60);
        peak = std::max(peak, Power(*vignette));
    }
    EXPECT_GT(peak, 0.9f);
    // After a further second of game time the flash has to be back at exactly zero.
    RunFor(1.f);
    EXPECT_FLOAT_EQ(Power(*vignette), 0.f);
}

TEST_F(BonusLevelManagerTest, DisablingMidFlashLeavesTheSharedVignetteOff) {
    BonusLevelManager* manager = MakeManager(1);
    engine::MeshRenderer* vignette = AddVignette(*manager);
    LoadLevel(PracticeLevel(1));
    RaiseGoal();
    // Two frames bring the flash under way, and the assertion after them makes sure there is
    // something to interrupt.
    rt.Frame(1.f / 60);
    rt.Frame(1.f / 60);
    ASSERT_GT(Power(*vignette), 0.f);
    // Disabling must clear the material right away, before another frame runs.
    manager->SetEnabled(false);
    EXPECT_FLOAT_EQ(Power(*vignette), 0.f);
    // Running on shows that no leftover animation writes to the material after the manager was
    // disabled.
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(Power(*vignette), 0.f);
    EXPECT_EQ(vignette->sharedMaterial()->color(), engine::Vec4(0.f));
}

struct TextFeedbackTest : PracticeTest {
    // Builds a pool of inactive labels. They are used in the order they are added, which the tests
    // rely on when they predict which label takes a word.
    Vexlo::Tech::TextFeedback* MakeFeedback(int labels) {
        auto* feedback = Object("TextFeedback")->AddComponent<Vexlo::Tech::TextFeedback>();
        for (int i = 0; i < labels; ++i) {
            engine::GameObject* go = Object("Word" + std::to_string(i));
            auto* label = go->AddComponent<Vexlo::Tech::FeedbackUI>();
            label->TextTM = go->AddComponent<engine::TextMesh>();
            go->SetActive(false);
            feedback->m_FeedbackUIs.emplace_back(label);
        }
        return feedback;
    }
};

TEST_F(TextFeedbackTest, WordsTakeThePoolInTurnAndTheOldestIsReused) {
    auto* feedback = MakeFeedback(2);
    const auto& pool = feedback->m_FeedbackUIs;
    // With two labels the first two words take labels 0 and 1. The third call wraps round to label
    // 0 although its word is still showing, and replaces both its position and its text.
    feedback->AddAppreciation({0, 8, 5});
    feedback->AddAppreciation({0, 8, 10});
    EXPECT_EQ(pool[0]->transform()->position(), engine::Vec3(0, 8, 5));
    EXPECT_EQ(pool[1]->transform()->position(), engine::Vec3(0, 8, 10));
    rt.Frame(1.f / 60);
    feedback->AddFeedback("+5", {0, 4, 20});
    EXPECT_EQ(pool[0]->transform()->position(), engine::Vec3(0, 4, 20));
    EXPECT_EQ(pool[0]->TextTM->text, "+5");
    EXPECT_EQ(Lines("feedback").size(), 3u);
}

TEST_F(TextFeedbackTest, EveryWordIsADefaultAppreciation) {
    auto* feedback = MakeFeedback(3);
    const std::vector<std::string> words = feedback->m_Appreciations;
    ASSERT_EQ(words.size(), 8u);
    // Word i lands on label i % 3, so call 4 is read from label 1. Each text shown must be one of
    // the eight defaults.
    for (int i = 0; i < 40; ++i) {
        feedback->AddAppreciation({0, 0, float(i)});
        const std::string& shown = feedback->m_FeedbackUIs[size_t(i % 3)]->TextTM->text;
        EXPECT_NE(std::find(words.begin(), words.end(), shown), words.end()) << shown;
    }
}

TEST_F(TextFeedbackTest, LabelPopsInHoldsAndGoesAndARepeatRestartsIt) {
    auto* feedback = MakeFeedback(1);
    Vexlo::Tech::FeedbackUI* label = feedback->m_FeedbackUIs[0].Get();
    feedback->AddAppreciation({0, 0, 0});
    EXPECT_TRUE(label->gameObject()->activeSelf());
    // The label is active at once but starts at zero scale, before any frame has run.
    EXPECT_EQ(label->transform()->localScale(), engine::Vec3(0.f));
    RunFor(1.f);
    EXPECT_NEAR(label->transform()->localScale().x, 1.f, 1e-4f);
    // Again before it went: the pop starts over from nothing and lasts its full length.
    feedback->AddAppreciation({0, 0, 1});
    EXPECT_EQ(label->transform()->localScale(), engine::Vec3(0.f));
    // 1.5 s and then 0.2 s bracket the end of the label's life. By then 2.5 s have passed since
    // the first call, so a label whose timer had not restarted would already be gone.
    RunFor(1.5f);
    EXPECT_TRUE(label->gameObject()->activeSelf());
    RunFor(0.2f);
    EXPECT_FALSE(label->gameObject()->activeSelf());
}

}  // namespace
