#pragma once
// The event bus: game-wide happenings keyed by Bindings::Events, each carrying one optional
// argument. Listeners run synchronously in subscription order; every trigger is also written to
// the event log ("event", with the member name) and passed on to the EventDelegateManager.
#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/Bindings.h"
#include "game/framework/EventDelegateManager.h"
#include "game/framework/IVexloManager.h"
#include "game/framework/VexloEvent.h"

namespace Vexlo::Tech {

class EventManager : public engine::Component, public IVexloManager {
public:
    using Listener = VexloEvent::Listener;

    void Fields(engine::FieldVisitor& f) override;
    void Init() override;

    void StartListening(Bindings::Events eventName, Listener listener);
    void StopListening(Bindings::Events eventName, const Listener& listener);
    // Listens while the returned token is kept (nothing before Init()).
    [[nodiscard]] engine::Subscription Listen(Bindings::Events eventName, Listener listener);
    void TriggerEvent(Bindings::Events eventName, const std::any& data = {});
    // Editor aid: the names of every Bindings::Events member.
    void FillAllAvailableEvents();

    std::vector<std::string> AllAvailableEvents;

private:
    bool Ready(const char* operation, Bindings::Events eventName) const;

    engine::Ref<EventDelegateManager> m_EventDelegateManager;
    // Absent until Init(): using the bus earlier is an ordering error in the boot scene.
    std::optional<std::map<Bindings::Events, VexloEvent>> m_EventDictionary;
};

}  // namespace Vexlo::Tech
