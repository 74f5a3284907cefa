#pragma once
// The framework's simpler screen switcher: one CanvasEntity per screen, one shown at a time.
// Once either game-over screen has been shown, every later switch is ignored.
#include <map>
#include <string>
#include <vector>

#include "game/framework/SingletonMB.h"
#include "game/presentation/CanvasType.h"

namespace Vexlo::Tech {

class CanvasEntity;

class CanvasManager : public SingletonMB<CanvasManager> {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;

    void SwitchCanvas(CanvasType type, const std::string& customMessage = {}, int coinCount = 0);
    void SwitchCanvasAfter(CanvasType type, float seconds, const std::string& customMessage = {},
                           int coinCount = 0);

    // Button handlers: reload the active scene; start the game.
    void Handle_Button_Next();
    void Handle_Button_Start();

    bool IsGameOver() const { return m_IsGameOver; }
    CanvasEntity* CurrentCanvasEntity() const { return m_CurrentCanvasEntity.Get(); }

private:
    std::vector<engine::Ref<CanvasEntity>> m_CanvasEntities;
    engine::Ref<CanvasEntity> m_CurrentCanvasEntity;
    std::map<CanvasType, engine::Ref<CanvasEntity>> m_CanvasTypeToEntityDict;
    bool m_IsGameOver = false;
};

}  // namespace Vexlo::Tech
