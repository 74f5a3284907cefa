// The hearts as a player meets them on the checkpoint level: with no life held the panel says how
// lives are won and the hearts read as empty; reaching a checkpoint sends a ball to the first
// heart, which fills and jumps, and the hint goes. The panel sits clear of the buttons beside it.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/race/Checkpoint.h"
#include "game/race/LifeUIPanel.h"
#include "game/race/LifeUIItem.h"
#include "tests/scenario/flow/FlowRun.h"

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

LifeUIItem* Heart(FlowRun& run, int i) {
    engine::GameObject* go = run.Resolve("LifeCanvas/LifeUIPanel/Row/Life" + std::to_string(i));
    return go ? go->GetComponent<LifeUIItem>() : nullptr;
}

}  // namespace

TEST_F(FlowDataDirTest, WithNoLifeThePanelSaysHowToWinOneAndACheckpointFillsTheFirstHeart) {
    FlowRun run(dir);
    run.levels().PostCurrentLevel(5);  // the level that teaches checkpoints
    run.rt->scenes().LoadScene(1);
    run.RunFor(1.5f);
    ASSERT_EQ(run.checkpoints().lifeUIPanel()->CurrentLife(), 0);
    run.PressPlay();
    run.FirstTouch();
    ASSERT_TRUE(run.Active("LifeCanvas/LifeUIPanel"));
    EXPECT_TRUE(run.Active("LifeCanvas/LifeUIPanel/Hint"));
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Heart(run, i), nullptr);
        EXPECT_FALSE(Heart(run, i)->IsActive()) << "heart " << i;
    }

    // Every piece of the panel lies inside the window and off the buttons on screen.
    std::vector<engine::Rect> buttons;
    for (engine::Button* b : run.rt->FindObjectsOfType<engine::Button>())
        if (b->isActiveAndEnabled())
            if (const auto* r = b->GetComponent<engine::RectTransform>(); r && r->canvas() && r->canvas()->isActiveAndEnabled())
                buttons.push_back(r->ScreenRect());
    ASSERT_FALSE(buttons.empty());
    for (engine::Graphic* g : run.Resolve("LifeCanvas/LifeUIPanel")->GetComponentsInChildren<engine::Graphic>()) {
        const engine::Rect r = g->GetComponent<engine::RectTransform>()->ScreenRect();
        const std::string name = g->gameObject()->name;
        EXPECT_TRUE(r.min.x >= 0.f && r.min.y >= 0.f && r.max.x <= 720.f && r.max.y <= 1280.f) << name;
        for (const engine::Rect& b : buttons) EXPECT_FALSE(Overlap(r, b)) << name << " lies under a button";
    }

    // The first checkpoint: a copy of the ball flies up to the first heart and fills it.
    Checkpoint* gate = run.rt->FindObjectOfType<Checkpoint>();
    ASSERT_NE(gate, nullptr);
    run.PlaceBall(gate->transform()->position() + engine::Vec3(0.f, 4.f, 0.f));
    float jump = 1.f;
    for (int frame = 0; frame < 240 && run.checkpoints().lifeUIPanel()->CurrentLife() == 0; ++frame) run.RunFor(1.f / 60);
    for (int frame = 0; frame < 20; ++frame) {
        run.RunFor(1.f / 60);
        jump = std::max(jump, Heart(run, 0)->transform()->localScale().x);
    }
    EXPECT_EQ(run.checkpoints().lifeUIPanel()->CurrentLife(), 1);
    EXPECT_TRUE(Heart(run, 0)->IsActive());
    EXPECT_FALSE(Heart(run, 1)->IsActive());
    EXPECT_GT(jump, 1.15f) << "the won heart jumps";
    EXPECT_FALSE(run.Active("LifeCanvas/LifeUIPanel/Hint"));
}
