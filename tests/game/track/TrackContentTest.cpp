// The track's object templates as the game ships them: each one in the object database builds,
// sits on the layer its callers look for, and has its references filled in.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "engine/spline/SplinePathMesh.h"
#include "game/framework/PhysicsLayer.h"
#include "game/levels/GameConfig.h"
#include "game/levels/LevelBuildHooks.h"
#include "game/levels/OnPathObjects.h"
#include "game/track/Bomb.h"
#include "game/track/CoinGrabResource.h"
#include "game/track/DefaultInteractionArea.h"
#include "game/track/GlassWall.h"
#include "game/track/GrabConfig.h"
#include "game/track/HoopV2.h"
#include "game/track/ObstacleEventBus.h"
#include "game/track/Trampoline.h"
#include "game/track/WaterSlide.h"
#include "tests/game/track/TrackFixture.h"

using Vexlo::Tech::PhysicsLayer;

namespace {
// A template key and the layer its root object must be on. Templates whose root layer isn't tested
// are listed inside the first test instead.
struct LayerRow {
    const char* key;
    int layer;
};
const LayerRow LAYERS[] = {
    {"Coin", PhysicsLayer::GRAB_RESOURCE},
    {"CoinGrabResource", PhysicsLayer::GRAB_RESOURCE},
    {"Hoop", PhysicsLayer::INTERACTABLE},
    {"HoopV2", PhysicsLayer::INTERACTABLE},
    {"Trampoline", PhysicsLayer::INTERACTABLE},
    {"Bomb", PhysicsLayer::INTERACTABLE},
    {"GlassWall", PhysicsLayer::INTERACTABLE},
    {"RedWall", PhysicsLayer::INTERACTABLE},
    {"WallGap", PhysicsLayer::INTERACTABLE},
    {"BeltInteraction", PhysicsLayer::INTERACTABLE},
    {"Hanger", PhysicsLayer::INTERACTABLE},
    {"RBObstacle", PhysicsLayer::INTERACTABLE},
    {"ObstacleEventBus", PhysicsLayer::INTERACTABLE},
    {"WaterSlide", PhysicsLayer::SLIDE},
    {"DefaultSlide", PhysicsLayer::SLIDE},
    {"InteractionArea", PhysicsLayer::INTERACTION_AREA},
};
}  // namespace

struct TrackContentTest : TrackTest {
    std::shared_ptr<GameConfig> Config() { return rt.assets().Load<GameConfig>("config/GameConfig"); }
    // Each call builds a new instance, so two calls with one key give two separate objects. An
    // unknown key gives null, which the tests that loop over keys turn into a failure naming the
    // key.
    engine::GameObject* FromDB(const std::string& key) {
        auto t = Config()->GetTemplateFor(key);
        return t ? engine::Instantiate(*t) : nullptr;
    }
};

TEST_F(TrackContentTest, EveryTrackTemplateBuildsOnItsLayer) {
    for (const LayerRow& row : LAYERS) {
        SCOPED_TRACE(row.key);
        engine::GameObject* go = FromDB(row.key);
        // ASSERT leaves the whole test, not just this round of the loop: after a key that doesn't
        // build, later rows go unchecked. A wrong layer is only an EXPECT, so the loop goes on.
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->layer(), row.layer);
    }
    for (const char* key :
         {"FlyingCoin", "CurrencyCoin", "CurrencyMover", "CoinLine", "HingeWheel", "HardStopFinish"}) {
        SCOPED_TRACE(key);
        EXPECT_NE(FromDB(key), nullptr);
    }
    // The layer is read from the object that carries the obstacle component, found by searching
    // the wheel's tree, because that is the object a ball has to recognise.
    EXPECT_EQ(FromDB("HingeWheel")->GetComponentInChildren<IObstacle>()->gameObject()->layer(),
              PhysicsLayer::INTERACTABLE);
    EXPECT_EQ(FromDB("HardStopFinish")->tag, "Finish");
}

TEST_F(TrackContentTest, TemplatesHaveTheirReferencesSet) {
    auto* hoop = FromDB("HoopV2")->GetComponent<HoopV2>();
    EXPECT_TRUE(hoop->m_VFX && hoop->m_Collider && hoop->m_HoopRenderer && hoop->m_AIInteractionPoint);
    EXPECT_TRUE(hoop->m_CoinCountText && hoop->m_RewardsText && hoop->m_BoardCoinTM);
    EXPECT_NE(hoop->m_CoinTemplate.Get(), nullptr);
    EXPECT_EQ(hoop->m_Appreciations.size(), 5u);

    auto* wall = FromDB("GlassWall")->GetComponent<GlassWall>();
    EXPECT_TRUE(wall->m_SingleWall && wall->m_BrokenWall && wall->m_AIInteractionPoint);
    EXPECT_EQ(wall->m_Pieces.size(), 9u);
    // Pieces must start kinematic, so that gravity and contacts don't move them while the wall is
    // whole.
    for (const auto& piece : wall->m_Pieces) EXPECT_TRUE(piece && piece->isKinematic());

    auto* bus = FromDB("ObstacleEventBus")->GetComponent<ObstacleEventBus>();
    // The reference is held by a base type, so the cast checks two things at once: it gives null
    // both for an unset reference and for an obstacle of another class.
    EXPECT_NE(dynamic_cast<GlassWall*>(bus->m_RealObstacle.Get()), nullptr);
    // Asserted rather than expected, because the next line indexes element 0.
    ASSERT_EQ(bus->m_OptionalObstacles.size(), 1u);
    EXPECT_NE(dynamic_cast<Bomb*>(bus->m_OptionalObstacles[0].Get()), nullptr);

    auto* pad = FromDB("Trampoline")->GetComponent<Trampoline>();
    EXPECT_TRUE(pad->m_Animator && pad->m_JumpVFX);

    auto* grab = FromDB("CoinGrabResource")->GetComponent<CoinGrabResource>();
    EXPECT_TRUE(grab->RB && grab->m_ThisCollider && grab->m_SphereCollider && grab->Display);
    auto* area = FromDB("InteractionArea")->GetComponent<DefaultInteractionArea>();
    EXPECT_TRUE(area->HasCustomCam);
    // Looking up by currency and looking up by key must lead to the same template, or spawned
    // coins would differ from placed ones.
    EXPECT_EQ(Config()->GetTemplateFor(Vexlo::Tech::Bindings::Currency::Coin),
              Config()->GetTemplateFor("CoinGrabResource"));
}

TEST_F(TrackContentTest, SlideSurfaceIsSolidWhereItsSplineRuns) {
    engine::GameObject* go = FromDB("WaterSlide");
    auto* slide = go->GetComponent<WaterSlide>();
    ASSERT_NE(slide->GetSlideSpline(), nullptr);
    EXPECT_EQ(slide->GetSlideType(), SlideType::Water);
    const auto* collider = go->GetComponent<engine::MeshCollider>();
    const auto& mesh = go->GetComponent<engine::SplinePathMesh>()->mesh();
    // Guards the comparisons below: with an empty mesh, 0 positions would equal 0 positions and
    // the test would pass without a surface.
    ASSERT_GT(mesh.TriangleCount(), 10u);
    // Positions are compared by count only, while the indices must match one by one, in the same
    // order.
    EXPECT_EQ(collider->positions().size(), mesh.positions.size());
    EXPECT_EQ(collider->indices(), mesh.indices);
}

TEST_F(TrackContentTest, LevelBuildSetsUpPlacedHoopsAndCoinLines) {
    engine::GameObject* placed = FromDB("HoopV2");
    OnPathObjects entry;
    entry.ObjectKey = "HoopV2";
    entry.CoinsToProvide = 9;
    entry.HoopScaleMultiplier = 1.5f;
    // The hook is called directly, without building a level. at() throws when nothing is
    // registered under the key, so a lost registration fails the test here.
    LevelBuildHooks::Get().pathObjectSetups.at("HoopV2")(*placed, entry);
    auto* hoop = placed->GetComponent<HoopV2>();
    EXPECT_EQ(hoop->CoinsToProvide, 9);
    // The 9 from the entry has to arrive twice: as the number the hoop gives out and as the text
    // "9" on its board.
    EXPECT_EQ(hoop->m_BoardCoinTM->text, "9");

    engine::GameObject* line = FromDB("CoinLine");
    // The line has to be filled from its own GrabConfig, one coin for each position. Children are
    // counted after the call, so coins already in the template would add to the total and break
    // the match.
    LevelBuildHooks::Get().initGrabConfig(*line, *Config());
    EXPECT_EQ(line->GetComponentsInChildren<CoinGrabResource>().size(),
              line->GetComponent<GrabConfig>()->GrabObjectPositions.size());
    // Without this, a line with no positions and no coins would pass as 0 == 0.
    EXPECT_FALSE(line->GetComponent<GrabConfig>()->GrabObjectPositions.empty());
}
