#pragma once
// The boundary rig: keeps pace with its target along the race direction and lowers its bottom
// boundary to the height the level description asks for. What the boundary objects do on contact
// is set by their layers in the rig's template.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {
class Transform;
}
namespace Vexlo::Tech {
class EventManager;
}
class GameLevelManager;

class Borders : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    engine::Ref<engine::Transform> m_TrackingTarget;
    engine::Ref<engine::Transform> m_BottomBoundary;

private:
    void OnLevelLoaded(const std::any& data);

    engine::Ref<Vexlo::Tech::EventManager> m_EventManager;
    engine::Ref<GameLevelManager> m_GameLevelManager;
    engine::Subscription m_Subscription;
};
