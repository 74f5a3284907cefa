#pragma once
// Base of level descriptions: a configuration asset that builds its level into the game scene.
#include "engine/data/Assets.h"

namespace engine {
class Transform;
}
namespace Vexlo::Tech {
class IGameController;
}
class GameConfig;

class ILevelConfig : public engine::Asset {
public:
    ::GameConfig* GameConfig() const { return m_GameConfig.Get(); }
    virtual void LoadConfiguration() {}
    // Builds the level and returns the root transform of what it built.
    virtual engine::Transform* BuildLevel(Vexlo::Tech::IGameController& gameController) = 0;

protected:
    engine::AssetRef<::GameConfig> m_GameConfig;
};
