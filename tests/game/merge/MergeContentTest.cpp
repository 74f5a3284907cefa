// The game's own merge content: the board in front of the camera and the chest countdown label.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/render/TextMesh.h"
#include "game/merge/MergeArea.h"
#include "game/merge/MergeObjectPosition.h"
#include "game/merge/MergeTimerUI.h"

TEST(MergeContent, TheBoardHasNumberedCellsWithPlacementPointsAndATrash) {
    engine::Runtime rt;
    engine::Log::SetLevel(engine::LogLevel::Off);
    engine::GameObject* board = engine::Instantiate(*rt.assets().LoadTemplate("templates/merge/MergeBoard"));
    auto* area = board->GetComponent<MergeArea>();
    ASSERT_NE(area, nullptr);
    area->Init(engine::Vec3(0.f), 0.05f, nullptr);
    ASSERT_EQ(area->CellCount(), 9);
    for (int i = 0; i < area->CellCount(); ++i) {
        // The index and the cell's own number must agree, because saved records name their cell by
        // index: a chest stored with index 2 has to return to the third cell.
        MergeObjectPosition* cell = area->GetSpecificPosition(i);
        EXPECT_EQ(cell->GridPosition(), i);
        EXPECT_EQ(cell->ObjectPlacePosition()->gameObject()->name, "Point");
        EXPECT_FALSE(cell->HasObject());
    }
    // The trash is recognised by its tag, so the template's object must carry exactly the one
    // MergeArea declares.
    EXPECT_TRUE(board->transform()->Find("Trash")->gameObject()->CompareTag(MergeArea::TRASH_TAG));
}

TEST(MergeContent, TheChestCountdownCountsAndThenShowsTheOpenSign) {
    engine::Runtime rt;
    engine::Log::SetLevel(engine::LogLevel::Off);
    engine::GameObject* label =
        engine::Instantiate(*rt.assets().LoadTemplate("templates/merge/ChestCountdown"));
    auto* timer = label->GetComponent<MergeTimerUI>();
    ASSERT_NE(timer, nullptr);
    // 1.5 s is chosen to show the rounding: the label drops the fraction and reads 00:01, not
    // 00:02.
    timer->Init(nullptr, 1.5f, 20);
    engine::GameObject* open = label->transform()->Find("Open")->gameObject();
    auto* text = label->transform()->Find("Timer/Text")->gameObject()->GetComponent<engine::TextMesh>();
    EXPECT_EQ(text->text, "00:01");
    EXPECT_FALSE(open->activeSelf());
    // 100 frames of 1/60 s are about 1.67 s, just past the 1.5 s countdown. A longer countdown
    // needs more frames.
    for (int i = 0; i < 100; ++i) rt.Frame(1.f / 60);
    EXPECT_TRUE(timer->CountDownCompleted());
    EXPECT_TRUE(open->activeSelf());
    // The sign replaces the digits, so exactly one of the two is visible once time has run out.
    EXPECT_FALSE(label->transform()->Find("Timer")->gameObject()->activeSelf());
}
