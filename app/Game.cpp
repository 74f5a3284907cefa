#include "app/Game.h"

#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"

namespace tetherdash {

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tetherdash";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tetherdash";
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
    std::error_code ec;
    std::filesystem::create_directories(ro.dataDir, ec);
    if (ec) engine::Log::Warn("cannot create the data folder ", ro.dataDir, ": ", ec.message());
    m_runtime = std::make_unique<engine::Runtime>(ro);
    m_runtime->time().targetFrameRate = m_options.fps;
    m_runtime->AddSubsystem(std::make_unique<engine::Storage>(ro.dataDir));
    m_runtime->AddSubsystem(std::make_unique<engine::AudioSystem>());
    m_runtime->AddSubsystem(std::make_unique<engine::Haptics>());
    m_runtime->AddSubsystem(std::make_unique<engine::CameraRig>());
    m_runtime->AddSubsystem(std::make_unique<engine::TweenManager>());
    if (!m_options.eventsFile.empty() && !m_runtime->events().Open(m_options.eventsFile))
        throw std::runtime_error("cannot open the event log " + m_options.eventsFile);

    engine::SceneManager& scenes = m_runtime->scenes();
    scenes.LoadBuildList();
    if (scenes.sceneCountInBuildSettings() > 0) scenes.LoadScene(0);
}

int Game::RunHeadless() {
    const float dt = 1.f / static_cast<float>(m_options.fps);
    engine::Time& time = m_runtime->time();
    while (m_options.maxSeconds < 0 || time.time + 1e-9 < m_options.maxSeconds) {
        m_runtime->Frame(dt);
        if (m_runtime->isQuitting()) break;
    }
    return 0;
}

int Game::Run() {
    Start();
    if (!m_options.headless) engine::Log::Info("the window arrives with the renderer; running headless");
    const int code = RunHeadless();
    m_runtime->SendApplicationQuit();
    m_summary = {m_runtime->time().time, m_runtime->time().frameCount, m_runtime->time().fixedStepCount};
    return code;
}

}  // namespace tetherdash
