// Checkpoints: numbering by the level build, each reached once and only forwards, where a ball
// respawns, the per-run respawn points, and what resets when the ball respawns.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/race/Checkpoint.h"
#include "game/race/ResetStateOnCheckpoint.h"
#include "game/race/RespawnOnCheckpoint.h"
#include "tests/game/race/FakeBall.h"
#include "tests/game/race/RaceRun.h"

namespace {

const std::string PLAYER = CheckpointManager::PLAYER_BALL_KEY;

struct CheckpointTest : ::testing::Test {
    CheckpointTest() { run.PlayLevel(1); }
    Checkpoint& At(int orderedIndex) { return *run.checkpoints().checkPoints().at(orderedIndex - 1).Get(); }
    int RecordedIndex(const std::string& key) {
        const auto& dict = run.checkpoints().checkpointData().BallKeyToCheckPointInfoDict;
        auto it = dict.find(key);
        return it == dict.end() ? 0 : it->second.Index;
    }
    RaceRun run;
    FakeBall player{true};
    FakeBall ai{false};
};

}  // namespace

TEST_F(CheckpointTest, TheBuildNumbersCheckpointsInTrackOrder) {
    const auto& list = run.checkpoints().checkPoints();
    ASSERT_EQ(list.size(), 3u);
    float lastZ = -1.f;
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(At(i).OrderedIndex(), i);
        EXPECT_GT(At(i).GetBallSpawnPos().z, lastZ);
        lastZ = At(i).GetBallSpawnPos().z;
    }
}

TEST_F(CheckpointTest, EachCheckpointCountsOnceAndOnlyForwards) {
    struct Step {
        IBall* ball;
        const char* key;
        int checkpoint;
        bool riding;
        bool newPoint;  // the player's ball got a new respawn point
        int playerIndex, aiIndex;
    };
    const Step steps[] = {
        {&player, PLAYER.c_str(), 1, false, true, 1, 0},
        {&player, PLAYER.c_str(), 1, false, false, 1, 0},  // same gate again
        {&ai, "AI_0", 2, false, false, 1, 2},              // AI balls keep their own point
        {&player, PLAYER.c_str(), 3, false, true, 3, 2},
        {&player, PLAYER.c_str(), 2, false, false, 3, 2},  // going back records nothing
        {&ai, "AI_0", 3, true, false, 3, 2},               // riding the rocket: ignored
    };
    for (const Step& s : steps) {
        EXPECT_EQ(At(s.checkpoint).OnBallEntered(*s.ball, s.key, s.riding), s.newPoint)
            << s.key << " " << s.checkpoint;
        EXPECT_EQ(RecordedIndex(PLAYER), s.playerIndex);
        EXPECT_EQ(RecordedIndex("AI_0"), s.aiIndex);
    }
    EXPECT_EQ(run.Lines("checkpoint").size(), 3u);
    auto stored = run.session().GetDataFromSession<CheckpointData>(CheckpointManager::GetKey());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->BallKeyToCheckPointInfoDict.at(PLAYER).Index, 3);
    EXPECT_EQ(stored->BallKeyToCheckPointInfoDict.at(PLAYER).LevelNumber, 1);
}

TEST_F(CheckpointTest, RespawnPositionFollowsTheRecordedPointOrTheLevelStart) {
    CheckpointManager& cm = run.checkpoints();
    const engine::Vec3 start(0, 2, -3);
    engine::Vec3 pos(9.f);
    // No point, no life: nowhere to go.
    EXPECT_FALSE(cm.TryGetCheckpointPos(PLAYER, pos));
    EXPECT_EQ(pos, engine::Vec3(0.f));
    // No point, a life: the level start.
    cm.AddLife();
    EXPECT_TRUE(cm.TryGetCheckpointPos(PLAYER, pos));
    EXPECT_EQ(pos, start);
    // A point in this level: there.
    At(2).OnBallEntered(player, PLAYER, false);
    EXPECT_TRUE(cm.TryGetCheckpointPos(PLAYER, pos));
    EXPECT_EQ(pos, At(2).GetBallSpawnPos());
    // The same point read on the next level (not cleared): the level start, even with no life.
    cm.SpawnedAtCheckpoint();
    ASSERT_FALSE(cm.HasLife());
    run.PlayLevel(4);
    EXPECT_EQ(run.checkpoints().checkpointData().BallKeyToCheckPointInfoDict.at(PLAYER).LevelNumber, 1);
    EXPECT_TRUE(run.checkpoints().TryGetCheckpointPos(PLAYER, pos));
    EXPECT_EQ(pos, start);
}

TEST_F(CheckpointTest, RespawnPointsLastTheRunUntilCleared) {
    At(2).OnBallEntered(player, PLAYER, false);
    run.PlayLevel(1);  // a reload of the same level keeps the point
    engine::Vec3 pos;
    EXPECT_TRUE(run.checkpoints().TryGetCheckpointPos(PLAYER, pos));
    EXPECT_EQ(pos.z, 50.f);
    run.checkpoints().ClearCheckpointDict();
    run.PlayLevel(1);
    EXPECT_TRUE(run.checkpoints().checkpointData().BallKeyToCheckPointInfoDict.empty());
    // A cleared run counts the first gate as new again.
    FakeBall again{true};
    EXPECT_TRUE(run.checkpoints().checkPoints()[0].Get()->OnBallEntered(again, PLAYER, false));
}

TEST_F(CheckpointTest, ARespawnResetsAndRebuildsTrackObjects) {
    engine::GameObject* level = run.rt.Find("Level");
    ASSERT_NE(level, nullptr);
    auto* reset = run.rt.FindObjectOfType<ResetStateOnCheckpoint>();
    auto* respawner = run.rt.FindObjectOfType<RespawnOnCheckpoint>();
    ASSERT_NE(reset, nullptr);
    ASSERT_NE(respawner, nullptr);
    engine::GameObject* original = respawner->ObjectToReplace.Get();
    ASSERT_EQ(original, reset->gameObject());
    const engine::Vec3 local = original->transform()->localPosition();
    engine::Transform* parent = original->transform()->parent();
    original->transform()->SetPosition(original->transform()->position() + engine::Vec3(5, 5, 5));

    run.checkpoints().AddLife();
    run.checkpoints().SpawnedAtCheckpoint();
    run.rt.Frame(1.f / 60);
    engine::GameObject* fresh = respawner->ObjectToReplace.Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, original);
    EXPECT_EQ(fresh->transform()->parent(), parent);
    EXPECT_EQ(fresh->transform()->localPosition(), local);
    EXPECT_EQ(run.rt.FindObjectsOfType<ResetStateOnCheckpoint>().size(), 1u);
}

TEST(ResetStateOnCheckpointTest, RestoresTheStartPoseOnRespawn) {
    RaceRun run;
    run.PlayLevel(1);
    auto* reset = run.rt.FindObjectOfType<ResetStateOnCheckpoint>();
    ASSERT_NE(reset, nullptr);
    engine::Transform* t = reset->transform();
    const engine::Vec3 start = t->position();
    t->SetPosition(start + engine::Vec3(1, 2, 3));
    t->SetEulerAngles(engine::Vec3(0, 90, 0));
    // Without the respawner the same object stays and is put back.
    run.rt.FindObjectOfType<RespawnOnCheckpoint>()->ObjectToReplace = nullptr;
    run.Trigger(Vexlo::Tech::Bindings::Events::OnPlayerSpawnedAtCheckpoint);
    EXPECT_EQ(t->position(), start);
    EXPECT_NEAR(t->localEulerAngles().y, 0.f, 1e-3f);
}
