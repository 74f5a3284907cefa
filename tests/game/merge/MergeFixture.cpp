/*
 * Plays the merge board in a hand-built runtime: touch scripts are shifted to the current game
 * time, frames are stepped, and the outcome is read back as short text. The constructor boots the
 * runtime and the camera, and Start then adds the board, the manager and the recording canvas.
 * SetLevelNumber belongs between the two, while the cell, screen-point and Board helpers use
 * pointers that stay null until Start has run. Coins, level and save go through the VexloSDK
 * instance rather than through members of the run.
 */
#include "tests/game/merge/MergeFixture.h"

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "engine/camera/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/Storage.h"
#include "game/economy/CurrencyManager.h"
#include "game/framework/DBManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/merge/MergeArea.h"
#include "game/merge/MergeManager.h"
#include "game/merge/MergeObject.h"
#include "game/merge/MergeObjectPosition.h"
#include "game/merge/MergeStats.h"

ENGINE_COMPONENT(RecordingCanvas)

void RecordingCanvas::InitProgressBar(const MergeVisualPOJO& v) {
    // A stage size of 1 with sprites stage1 and stage2 is kept as "InitProgressBar 1 stage1
    // stage2", and tests have to spell it exactly so.
    calls.push_back("InitProgressBar " + std::to_string(v.progressSize) + " " + v.currentProgressSprite +
                    " " + v.nextProgressSprite);
}

void RecordingCanvas::SetUpStats(const MergeStats& stats, int level, bool onMerge) {
    calls.push_back("Stats " + stats.Title + " " + std::to_string(level) + (onMerge ? " merge" : " start"));
}

// Compares whole strings, so "Progress 1" does not match "Progress 10". It tells neither how often
// nor in which order calls came.
bool RecordingCanvas::Saw(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

std::string MergeTestDataDir() {
    // The test info is null outside a running test, so this has to be called from a test body.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tetherdash-merge-" + std::string(info->test_suite_name()) +
                                                  "-" + info->name() + "-" + std::to_string(::getpid()));
    // A second call in the same test wipes the folder of the first. A test that reopens the game
    // has to call once and hand the same path to both runs.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

MergeRun::MergeRun(const std::string& dataDir) {
    engine::RuntimeOptions o;
    o.contentDir = TETHERDASH_TEST_CONTENT_DIR;
    o.dataDir = dataDir;
    rt = std::make_unique<engine::Runtime>(o);
    rt->AddSubsystem(std::make_unique<engine::Storage>(dataDir));
    rt->AddSubsystem(std::make_unique<engine::Haptics>(false));
    rt->AddSubsystem(std::make_unique<engine::PhysicsWorld>());
    // The runtime owns the input system; this pointer is borrowed and lasts as long as rt.
    input = rt->AddSubsystem(std::make_unique<engine::InputSystem>());
    engine::Log::SetLevel(engine::LogLevel::Off);
    // Capture starts before the boot template is built, so Lines can also find events from boot.
    rt->events().CaptureInMemory(true);
    engine::Instantiate(*rt->assets().LoadTemplate("merge/boot"));
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(engine::Vec3(0.f, 0.f, -10.f));
    m_Camera = cam->AddComponent<engine::Camera>();
}

MergeRun::~MergeRun() {
    // The pin is static and would outlast this run, so a test that pinned the clock would
    // otherwise pass it on to the next one.
    engine::Clock::Pin(std::nullopt);
}

void MergeRun::SetLevelNumber(int level) {
    auto* db = Vexlo::Tech::VexloSDK::Instance()->GetManager<Vexlo::Tech::DBManager>();
    GameLevelManager::Payload p;
    p.CurrentLevelNumber = level;
    // Replaces the whole payload, so its other fields go back to their defaults. Init has to
    // follow the store for the manager to start from the new number.
    db->SetPayload(GameLevelManager::DB_KEY, p);
    Vexlo::Tech::VexloSDK::Instance()->GetManager<GameLevelManager>()->Init();
}

void MergeRun::Start(int coins) {
    m_Root = engine::Instantiate(*rt->assets().LoadTemplate("merge/board"));
    m_Manager = m_Root->transform()->Find("Manager")->gameObject()->GetComponent<MergeManager>();
    m_Canvas = m_Root->AddComponent<RecordingCanvas>();
    // Overwrites whatever balance the save held, so a second run over the same folder also starts
    // with the given coins.
    SetCoins(coins);
    // The canvas is attached before OnAwake so that what start-up shows, such as the progress bar,
    // is recorded too.
    m_Manager->SetMergeCanvas(m_Canvas);
    m_Manager->OnAwake();
    rt->Frame(1.f / 60);  // colliders join the physics world
}

void MergeRun::CommitSave() {
    Vexlo::Tech::VexloSDK::Instance()->GetManager<Vexlo::Tech::DBManager>()->CommitDB();
}

MergeArea& MergeRun::area() const {
    return *m_Manager->mergeArea();
}

MergeObjectPosition& MergeRun::cell(int index) const {
    return *area().GetSpecificPosition(index);
}

engine::Vec2 MergeRun::ScreenOf(int cellIndex) const {
    const engine::Vec3 p = m_Camera->WorldToScreenPoint(cell(cellIndex).transform()->position());
    return engine::Vec2(p.x, p.y);
}

engine::Vec2 MergeRun::TrashPoint() const {
    const engine::Vec3 p = m_Camera->WorldToScreenPoint(m_Root->transform()->Find("Board/Trash")->position());
    return engine::Vec2(p.x, p.y);
}

void MergeRun::Touch(const std::string& script, float seconds) {
    // Script times count from now.
    std::istringstream in(script);
    std::ostringstream out;
    std::string line;
    // With the clock at 2.0, "0.05 tap 10 20" becomes "2.05 tap 10 20".
    const double now = rt->time().time;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream words(line);
        double t = 0.0;
        words >> t;
        std::string rest;
        // The rest of the line keeps its leading space, which is what separates it from the new
        // time.
        std::getline(words, rest);
        out << (now + t) << rest << "\n";
    }
    input->SetScript(engine::InputScript::Parse(out.str()));
    // Touches play out as frames run, so the duration has to reach past the last script time: a
    // drag needs more than 0.45 s.
    RunFor(seconds);
}

void MergeRun::RunFor(float seconds, float dt) {
    // A sum of float steps can end just short of the target; the microsecond taken off avoids an
    // extra frame then. Zero seconds run no frame.
    const double end = rt->time().unscaledTime + seconds - 1e-6;
    while (rt->time().unscaledTime < end) rt->Frame(dt);
}

std::vector<std::string> MergeRun::Lines(const std::string& kind, const std::string& contains) const {
    std::vector<std::string> out;
    // The quotes around the kind keep a longer kind with the same beginning from matching.
    const std::string needle = "\"kind\":\"" + kind + "\"";
    for (const std::string& line : rt->events().captured())
        if (line.find(needle) != std::string::npos && line.find(contains) != std::string::npos)
            out.push_back(line);
    return out;
}

// Item levels count from 0, so a board with a first-level ball on cell 1 and a merged one on cell
// 2 reads "- 0 1 - - -".
std::string MergeRun::Board() const {
    std::string out;
    for (int i = 0; i < area().CellCount(); ++i) {
        if (!out.empty()) out += " ";
        const MergeObjectPosition& c = cell(i);
        if (!c.HasObject()) {
            out += "-";
        } else if (c.IsChest()) {
            out += "C";
        } else {
            out += std::to_string(c.GetItemLevel());
        }
    }
    return out;
}

std::string DragScript(const engine::Vec2& from, const engine::Vec2& to) {
    std::ostringstream s;
    s << "0.05 down " << from.x << " " << from.y << "\n";
    // Five even steps at 0.11 to 0.35 s. The last one lands on the target itself, which matters
    // because the lift below carries no position.
    for (int i = 1; i <= 5; ++i) {
        const engine::Vec2 p = from + (to - from) * (static_cast<float>(i) / 5.f);
        s << 0.05 + 0.06 * i << " move " << p.x << " " << p.y << "\n";
    }
    s << "0.45 up\n";
    return s.str();
}

std::string TapScript(const engine::Vec2& at) {
    std::ostringstream s;
    s << "0.05 tap " << at.x << " " << at.y << "\n";
    return s.str();
}

Vexlo::Tech::DBManager& MergeDb() {
    return *Vexlo::Tech::VexloSDK::Instance()->GetManager<Vexlo::Tech::DBManager>();
}

int MergeRun::Coins() const {
    return Vexlo::Tech::VexloSDK::Instance()->GetManager<CurrencyManager>()->GetCurrencyCount(
        CurrencyManager::Currency::Coin);
}

void MergeRun::SetCoins(int coins) {
    Vexlo::Tech::VexloSDK::Instance()->GetManager<CurrencyManager>()->SetCurrencyCount(
        CurrencyManager::Currency::Coin, coins);
}
