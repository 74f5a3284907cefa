/*
 * Configured calls are grouped by event name when the component is enabled, then looked up and run
 * when that name is triggered. The grouping copies each entry of the events list, so a later edit
 * to the list does not reach the copies already made.
 */
#include "game/framework/EventDelegateManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(EventDelegateManager)

void EventDelegateCall::Fields(engine::FieldVisitor& f) {
    f("mEventName", mEventName);
    f("m_Target", m_Target);
    f("m_Method", m_Method);
    f("m_BoolArgument", m_BoolArgument);
}

void EventDelegateCall::Execute() const {
    engine::GameObject* target = m_Target.Get();
    // A target that has been deleted reads as null, and the call is skipped.
    if (!target) return;
    switch (m_Method) {
        case EventCallMethod::SetActive:
            target->SetActive(m_BoolArgument);
            break;
        case EventCallMethod::Destroy:
            engine::Destroy(target);
            break;
    }
}

void EventDelegateManager::Fields(engine::FieldVisitor& f) {
    f("events", events);
}

void EventDelegateManager::Init() {
    // Reached from both EventManager::Init() and OnEnable(), in either order; an existing
    // dictionary is kept, so calls already grouped are not lost.
    if (!m_EventDictionary) m_EventDictionary.emplace();
}

void EventDelegateManager::OnEnable() {
    Init();
    for (const EventDelegateCall& call : events) (*m_EventDictionary)[call.mEventName].push_back(call);
}

void EventDelegateManager::TriggerEvent(const std::string& eventName) {
    if (!m_EventDictionary) return;
    auto it = m_EventDictionary->find(eventName);
    if (it == m_EventDictionary->end()) return;
    // A call may disable this component; run from a copy so the list cannot change underneath.
    const std::vector<EventDelegateCall> calls = it->second;
    for (const EventDelegateCall& call : calls) call.Execute();
}

}  // namespace Vexlo::Tech
