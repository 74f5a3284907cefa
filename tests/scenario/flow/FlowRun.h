#pragma once
// The whole game in one process on the shipped content, as the program runs it: the boot scene,
// the game scene, touches from input scripts at the screen points the UI lays out. Progress is
// kept in `dataDir`, so a second FlowRun on it is the next launch of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera/CameraRig.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/ball/Ball.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/race/CheckpointManager.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/track/HardStopFinish.h"
#include "tests/support/GameRuntime.h"

struct FlowRun {
    explicit FlowRun(const std::string& dataDir) {
        engine::RuntimeOptions o;
        o.dataDir = dataDir;
        o.headless = true;
        rt = std::make_unique<engine::Runtime>(o);
        engine::Log::SetLevel(engine::LogLevel::Error);
        rt->events().CaptureInMemory(true);
        input = AddGameSubsystems(*rt, dataDir);
        rt->AddSubsystem(std::make_unique<engine::CameraRig>());
        rt->scenes().LoadBuildList();
        rt->scenes().LoadScene(0);
        RunFor(2.f);  // the splash, the wipe into the game scene, the level built
    }

    void RunFor(float seconds) {
        const double end = rt->time().time + seconds - 1e-6;
        while (rt->time().time < end) rt->Frame(1.f / 60);
    }

    // The centre of a UI object on screen (reference pixels), found by its path from the root.
    engine::Vec2 ScreenPointOf(const std::string& path) const {
        engine::GameObject* go = Resolve(path);
        EXPECT_NE(go, nullptr) << path;
        auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
        return rect ? rect->ScreenRect().center() : engine::Vec2(-1.f);
    }
    // Plays an input script whose times count from now, then lets `after` seconds pass.
    void Script(const std::string& relativeScript, float after) {
        std::istringstream in(relativeScript);
        std::ostringstream out;
        const double now = rt->time().time;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            double t = 0.0;
            std::string rest;
            words >> t;
            std::getline(words, rest);
            out << (now + t) << rest << "\n";
        }
        input->SetScript(engine::InputScript::Parse(out.str(), "flow script"));
        RunFor(after);
    }
    void TapAt(const engine::Vec2& p, float after = 0.5f) {
        Script("0.05 tap " + std::to_string(p.x) + " " + std::to_string(p.y), after);
    }
    void TapUI(const std::string& path, float after = 0.5f) { TapAt(ScreenPointOf(path), after); }
    void PressPlay() { TapUI("MergeCanvas/PlayButton"); }
    // The first drag of the level: a short pull down from mid-screen, released.
    void FirstTouch() { Script("0.05 down 360 900\n0.1 move 340 930\n0.2 up\n", 0.5f); }
    // Puts the player's ball at a world point, at rest and free of its rope.
    void PlaceBall(const engine::Vec3& p) {
        Ball* b = ball();
        ASSERT_NE(b, nullptr);
        b->RemoveOldRope();  // let go of any hold first
        b->transform()->SetPosition(p);
        if (auto* body = b->GetComponent<engine::Rigidbody>()) {
            body->SetPosition(p);
            body->SetVelocity(engine::Vec3(0.f));
        }
    }
    // Inside the finish line's trigger.
    engine::Vec3 FinishPoint() const {
        HardStopFinish* finish = rt->FindObjectOfType<HardStopFinish>();
        EXPECT_NE(finish, nullptr);
        return finish ? finish->transform()->position() + engine::Vec3(0.f, 3.f, 0.f) : engine::Vec3(0.f);
    }
    // An object by its path from a scene root ("MergeCanvas/PlayButton"), hidden ones too.
    engine::GameObject* Resolve(const std::string& path) const {
        const size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        for (engine::Transform* t : rt->FindObjectsOfType<engine::Transform>(true)) {
            if (t->parent() || t->gameObject()->name != rootName) continue;
            if (slash == std::string::npos) return t->gameObject();
            if (engine::Transform* child = t->Find(path.substr(slash + 1))) return child->gameObject();
        }
        return nullptr;
    }

    bool Active(const std::string& path) const {
        engine::GameObject* go = Resolve(path);
        return go && go->activeInHierarchy();
    }
    Ball* ball() const { return rt->FindObjectOfType<Ball>(); }
    LevelManager& level() const {
        return *Vexlo::Tech::BaseGameManager::Instance()->GetManager<LevelManager>();
    }
    CheckpointManager& checkpoints() const {
        return *Vexlo::Tech::BaseGameManager::Instance()->GetManager<CheckpointManager>();
    }
    GameLevelManager& levels() const {
        return *Vexlo::Tech::VexloSDK::Existing()->GetManager<GameLevelManager>();
    }
    // Event log lines of one kind that contain `text`.
    std::vector<std::string> Lines(const std::string& kind, const std::string& text = "") const {
        std::vector<std::string> out;
        for (const std::string& line : rt->events().captured())
            if (line.find("\"kind\":\"" + kind + "\"") != std::string::npos &&
                line.find(text) != std::string::npos)
                out.push_back(line);
        return out;
    }

    std::unique_ptr<engine::Runtime> rt;
    engine::InputSystem* input = nullptr;
};

// A fresh data folder per test, removed afterwards.
struct FlowDataDirTest : ::testing::Test {
    void SetUp() override {
        dir = (std::filesystem::temp_directory_path() /
               ("tetherdash-flow-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};
