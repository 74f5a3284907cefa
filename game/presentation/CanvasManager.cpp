/*
 * Awake indexes the screens by type, Start shows the start screen, and every change goes through
 * SwitchCanvas, directly or after a delay. SwitchCanvas hides the current screen, paints and shows
 * the next, and logs it. m_IsGameOver locks the switcher: once set it is not cleared here, and
 * Handle_Button_Next leaves that state by loading the scene again.
 */
#include "game/presentation/CanvasManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/framework/Helper.h"
#include "game/presentation/ActiveSceneIndex.h"
#include "game/presentation/CanvasEntity.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(CanvasManager)

void CanvasManager::Fields(engine::FieldVisitor& f) {
    f("m_CanvasEntities", m_CanvasEntities);
}

void CanvasManager::Awake() {
    m_CanvasTypeToEntityDict.clear();
    for (const auto& ref : m_CanvasEntities) {
        CanvasEntity* entity = ref.Get();
        if (!entity) continue;
        // A second screen of one type is a scene mistake; the first one keeps the type.
        if (!m_CanvasTypeToEntityDict.emplace(entity->canvasType(), ref).second)
            engine::Log::Error("CanvasManager: a second screen of type ",
                               *engine::EnumName(entity->canvasType()), " ('", entity->gameObject()->name,
                               "') is ignored");
    }
}

void CanvasManager::Start() {
    // A game-over screen requested before Start must not be replaced by the start screen.
    if (!m_IsGameOver) SwitchCanvas(CanvasType::StartScreen);
}

void CanvasManager::SwitchCanvas(CanvasType type, const std::string& customMessage, int coinCount) {
    if (m_IsGameOver) return;
    // The lock is set before the screen is looked up, so the request itself ends switching, even
    // when no screen of that type is registered.
    if (type == CanvasType::GameOverSuccessScreen || type == CanvasType::GameOverFailScreen)
        m_IsGameOver = true;
    CanvasEntity* current = m_CurrentCanvasEntity.Get();
    if (current && current->canvasType() == type) return;
    auto it = m_CanvasTypeToEntityDict.find(type);
    CanvasEntity* next = it == m_CanvasTypeToEntityDict.end() ? nullptr : it->second.Get();
    // With no screen for the type, the current one stays visible and nothing is logged.
    if (!next) return;
    if (current) current->Hide();
    // Painted while still hidden, so the screen appears with its text already filled in.
    next->Paint(customMessage, coinCount);
    next->Show();
    m_CurrentCanvasEntity = next;
    engine::Runtime::Get().events().Write("screen").Str("show", *engine::EnumName(type));
}

void CanvasManager::SwitchCanvasAfter(CanvasType type, float seconds, const std::string& customMessage,
                                      int coinCount) {
    if (m_IsGameOver) return;
    Helper::ExecuteAfter(seconds, Helper::Action(this, [this, type, customMessage, coinCount] {
                             // SwitchCanvas tests the lock again when the delay ends, so a game
                             // over reached during the wait cancels this switch.
                             SwitchCanvas(type, customMessage, coinCount);
                         }));
}

void CanvasManager::Handle_Button_Next() {
    engine::Runtime::Get().scenes().LoadScene(ActiveSceneIndex());
}

void CanvasManager::Handle_Button_Start() {
    if (!m_IsGameOver) SwitchCanvas(CanvasType::GameScene);
}

}  // namespace Vexlo::Tech
