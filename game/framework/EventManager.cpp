/*
 * Listeners are kept per event in an ordered map that exists only after Init(). A trigger goes to
 * the event log first, then to the listeners added in code, then by member name to the companion
 * component. Before Init(), subscribing or triggering logs an error and has no other effect, while
 * StopListening() returns silently.
 */
#include "game/framework/EventManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(EventManager)

namespace {
const std::string& EventName(Bindings::Events e) {
    static const std::string unknown = "?";
    // A value without a member name gives "?". That fallback is static because the function
    // returns a reference.
    const std::string* name = engine::EnumName(e);
    return name ? *name : unknown;
}
}  // namespace

void EventManager::Fields(engine::FieldVisitor& f) {
    f("AllAvailableEvents", AllAvailableEvents);
}

void EventManager::Init() {
    engine::Log::Info("Init");
    m_EventDelegateManager = GetComponent<EventDelegateManager>();
    // emplace() replaces a dictionary that is already there, so a second Init() would drop every
    // listener.
    m_EventDictionary.emplace();
    if (EventDelegateManager* companion = m_EventDelegateManager.Get()) companion->Init();
}

bool EventManager::Ready(const char* operation, Bindings::Events eventName) const {
    if (m_EventDictionary) return true;
    engine::Log::Error("EventManager.", operation, "(", EventName(eventName),
                       ") before Init(): list EventManager earlier in VexloSDK.m_ManagerTransforms");
    return false;
}

void EventManager::StartListening(Bindings::Events eventName, Listener listener) {
    if (!Ready("StartListening", eventName)) return;
    (*m_EventDictionary)[eventName].AddListener(std::move(listener));
}

engine::Subscription EventManager::Listen(Bindings::Events eventName, Listener listener) {
    if (!Ready("Listen", eventName)) return {};
    return (*m_EventDictionary)[eventName].Subscribe(std::move(listener));
}

void EventManager::StopListening(Bindings::Events eventName, const Listener& listener) {
    if (!m_EventDictionary) return;
    // Uses find() rather than [], so removing from an event nobody listens to adds no empty entry.
    auto it = m_EventDictionary->find(eventName);
    if (it != m_EventDictionary->end()) it->second.RemoveListener(listener);
}

void EventManager::TriggerEvent(Bindings::Events eventName, const std::any& data) {
    if (!Ready("TriggerEvent", eventName)) return;
    const std::string& name = EventName(eventName);
    // Logged before the listeners run, so an event raised inside a listener appears after the one
    // that led to it.
    engine::Runtime::Get().events().Write("event").Str("name", name);
    // std::map nodes never move, so the event object stays put while listeners subscribe to
    // other events.
    auto it = m_EventDictionary->find(eventName);
    if (it != m_EventDictionary->end()) it->second.Invoke(data);
    if (EventDelegateManager* companion = m_EventDelegateManager.Get()) companion->TriggerEvent(name);
}

void EventManager::FillAllAvailableEvents() {
    AllAvailableEvents.clear();
    for (const auto& [name, value] : engine::EnumTraits<Bindings::Events>::Entries())
        AllAvailableEvents.push_back(name);
}

}  // namespace Vexlo::Tech
