#pragma once
// Rebuilds a track object from its template whenever the player's ball respawns: the live copy
// goes and a fresh one takes its place under the same parent, at the same local pose.
#include <any>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine
namespace Vexlo::Tech {
class EventManager;
}

class RespawnOnCheckpoint : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPlayerSpawnedAtCheckpoint(const std::any& data);

    engine::Ref<engine::GameObject> ObjectToReplace;
    std::shared_ptr<engine::Template> TemplateToRespawn;

private:
    engine::Ref<Vexlo::Tech::EventManager> m_EventManager;
    engine::Subscription m_Spawned;
};
