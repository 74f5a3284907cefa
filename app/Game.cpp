#include "app/Game.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include "app/LevelOverride.h"
#include "app/QuitSignal.h"

#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/transitions/ScreenWipe.h"
#include "game/sdk/ABTestManager.h"
#include "tools/autoplay/AutoplayBot.h"

namespace tetherdash {

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tetherdash";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/tetherdash";
    return "tetherdash-data";
}

Game::Game(const Options& options) : m_options(options) {}
Game::~Game() = default;

void Game::Start() {
    engine::RuntimeOptions ro;
    if (!m_options.contentDir.empty()) ro.contentDir = m_options.contentDir;
    ro.dataDir = m_options.dataDir.empty() ? DefaultDataDir() : m_options.dataDir;
    ro.seed = m_options.seed;
    ro.headless = m_options.headless;
    ro.drawsFrames = !m_options.headless;
    std::error_code ec;
    std::filesystem::create_directories(ro.dataDir, ec);
    if (ec) engine::Log::Warn("cannot create the data folder ", ro.dataDir, ": ", ec.message());
    m_runtime = std::make_unique<engine::Runtime>(ro);
    m_runtime->time().targetFrameRate = m_options.fps;
    auto* storage = m_runtime->AddSubsystem(std::make_unique<engine::Storage>(ro.dataDir));
    // Checked by the A/B test manager when it starts: an unknown name is a log line, not a stop.
    for (const auto& [experiment, treatment] : m_options.treatments)
        Vexlo::Tech::ABTestManager::ForceForRun(storage->session(), experiment, treatment);
    m_runtime->AddSubsystem(std::make_unique<engine::AudioSystem>());
    m_runtime->AddSubsystem(std::make_unique<engine::Haptics>());
    m_runtime->AddSubsystem(std::make_unique<engine::PhysicsWorld>());
    auto* rig = m_runtime->AddSubsystem(std::make_unique<engine::CameraRig>());
    // The live virtual camera's lens reaches the main camera's projection.
    rig->SetLensCallback([](engine::GameObject& main, float fieldOfView) {
        if (auto* camera = main.GetComponent<engine::Camera>()) camera->fieldOfView = fieldOfView;
    });
    m_runtime->AddSubsystem(std::make_unique<engine::TweenManager>());
    auto* input = m_runtime->AddSubsystem(std::make_unique<engine::InputSystem>());
    auto* ui = m_runtime->AddSubsystem(std::make_unique<engine::UISystem>());
    ui->SetBuildsDrawList(!m_options.headless);
    if (m_options.autoplay)
        m_bot = m_runtime->AddSubsystem(
            std::make_unique<AutoplayBot>(m_options.levels, m_options.autoplayWait, !m_options.skipRockets));
    if (const auto& a = m_options.safeArea)
        input->SetSafeArea({static_cast<float>((*a)[0]), static_cast<float>((*a)[1]), static_cast<float>((*a)[2]),
                            static_cast<float>((*a)[3])});
    // Read whole before the first frame: a bad line stops the run before it starts.
    if (!m_options.inputScript.empty()) input->LoadScript(m_options.inputScript);
    if (!m_options.eventsFile.empty() && !m_runtime->events().Open(m_options.eventsFile))
        throw std::runtime_error("cannot open the event log " + m_options.eventsFile);

    engine::SceneManager& scenes = m_runtime->scenes();
    scenes.LoadBuildList();
    if (scenes.sceneCountInBuildSettings() > 0) scenes.LoadScene(0);
    // The boot scene started the level manager; the game scene opens on the first frame.
    if (!m_options.levelConfig.empty()) LevelOverride::Install(*m_runtime, m_options.levelConfig);
}

int Game::RunHeadless() {
    const float dt = 1.f / static_cast<float>(m_options.fps);
    engine::Time& time = m_runtime->time();
    while (m_options.maxSeconds < 0 || time.time + 1e-9 < m_options.maxSeconds) {
        m_runtime->Frame(dt);
        if (m_runtime->isQuitting() || BotFinished() || QuitSignal::Received()) break;
    }
    return 0;
}

int Game::RunWindow() {
    engine::WindowOptions wo;
    wo.width = m_options.windowWidth;
    wo.height = m_options.windowHeight;
    engine::Window window(wo);
    auto* renderer = m_runtime->AddSubsystem(std::make_unique<engine::Renderer>(&window));
    // Touches and clicks reach the finger stream; the UI draws over the scene at window pixels.
    auto* input = m_runtime->GetSubsystem<engine::InputSystem>();
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window.sdlWindow(), &windowWidth, &windowHeight);
    input->SetScreenSize(window.width(), window.height(), windowWidth, windowHeight);
    // The command line's safe area holds; else the platform's, asked again whenever the window
    // changes (a phone turned over moves its notch).
    if (!m_options.safeArea) input->SetSafeArea(window.PlatformSafeArea());
    renderer->SetUIDrawList(&m_runtime->GetSubsystem<engine::UISystem>()->drawList());
    engine::Time& time = m_runtime->time();
    // A screenshot run steps a fixed frame time, so the picture at S is the same every time.
    const bool screenshot = !m_options.screenshotFile.empty();
    const float fixedDt = 1.f / static_cast<float>(m_options.fps);
    uint64_t last = SDL_GetPerformanceCounter();
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!window.quitRequested() && !m_runtime->isQuitting() && !QuitSignal::Received()) {
        const engine::WindowEvents ev = window.PollEvents([&](const SDL_Event& e) { input->HandleEvent(e); });
        if (ev.focusChanged) m_runtime->SendApplicationFocus(window.focused());
        if (ev.resized && !m_options.safeArea) input->SetSafeArea(window.PlatformSafeArea());
        const uint64_t now = SDL_GetPerformanceCounter();
        const float realDt = static_cast<float>(static_cast<double>(now - last) / ticks);
        last = now;
        if (window.minimised()) {
            SDL_Delay(50);  // the game clock waits while minimised
            continue;
        }
        m_runtime->Frame(screenshot ? fixedDt : realDt);
        const bool shotDue =
            m_options.screenshotAt < 0.0 ? GameSceneShown() : time.time + 1e-9 >= m_options.screenshotAt;
        if (screenshot && shotDue) {
            if (!renderer->SaveScreenshot(m_options.screenshotFile)) {
                engine::Log::Error("cannot write the screenshot ", m_options.screenshotFile);
                return 1;
            }
            break;
        }
        if (m_options.maxSeconds >= 0 && time.time + 1e-9 >= m_options.maxSeconds) break;
        if (BotFinished()) break;
    }
    return 0;
}

bool Game::GameSceneShown() const {
    const engine::Scene* scene = m_runtime->scenes().GetActiveScene();
    if (!scene || scene->buildIndex() != GAME_SCENE_INDEX) return false;
    // Shown once no wipe covers it or is still on its way off.
    for (const engine::ScreenWipe* wipe : m_runtime->FindObjectsOfType<engine::ScreenWipe>())
        if (wipe->isActiveAndEnabled() && (wipe->isCovered() || wipe->isPlaying())) return false;
    return true;
}

bool Game::BotFinished() const {
    return m_bot && m_bot->finished();
}

int Game::Run() {
    Start();
    int code = m_options.headless ? RunHeadless() : RunWindow();
    m_runtime->SendApplicationQuit();
    if (const int signal = QuitSignal::Received())
        engine::Log::Info("quit on ", signal == SIGINT ? "SIGINT" : "SIGTERM", " as a clean quit");
    // An event log cut short (a full disk) is a failed run even when the game itself went well.
    if (!m_runtime->events().Flush() && code == 0) code = 1;
    m_summary = {m_runtime->time().time, m_runtime->time().frameCount, m_runtime->time().fixedStepCount, ""};
    if (m_bot) {
        m_summary.autoplay = m_bot->Summary();
        // Levels asked for and not all won: the run did not do what it was asked.
        if (code == 0 && m_options.levels > 0 && !m_bot->finished()) code = 1;
    }
    return code;
}

}  // namespace tetherdash
