#pragma once
// The event bus's companion: calls configured in content, each under an event's member name,
// run when the bus raises that event. The game's own code configures none; designers can hook
// an object's activation or removal to an event without code.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/EnumTraits.h"

namespace Vexlo::Tech {

enum class EventCallMethod { SetActive, Destroy };

// One configured call: on event mEventName, apply m_Method to m_Target.
struct EventDelegateCall {
    std::string mEventName;
    engine::Ref<engine::GameObject> m_Target;
    EventCallMethod m_Method = EventCallMethod::SetActive;
    bool m_BoolArgument = false;  // SetActive's argument
    void Fields(engine::FieldVisitor& f);
    void Execute() const;
};

class EventDelegateManager : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void OnEnable() override;

    void Init();
    // Runs the calls configured under `eventName`, in list order.
    void TriggerEvent(const std::string& eventName);

    std::vector<EventDelegateCall> events;

private:
    std::optional<std::map<std::string, std::vector<EventDelegateCall>>> m_EventDictionary;
};

}  // namespace Vexlo::Tech

ENGINE_ENUM(Vexlo::Tech::EventCallMethod, SetActive, Destroy)
