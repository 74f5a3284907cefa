#pragma once
// A component driven by a state machine keyed by state class. T is the derived component itself.
// The derived class builds its states in CreateStates() and picks the first one (normally in
// OnAwake()); the engine's per-frame, physics-step and late calls go to the current state first,
// then to the component's own OnUpdate/OnFixedUpdate/OnLateUpdate.
//
// Each change writes a "state" line to the event log: object, from, to (class names) and pos.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "game/framework/Delegate.h"
#include "game/framework/IState.h"
#include "game/framework/TypeName.h"

namespace Vexlo::Tech {

using StateClass = std::optional<std::type_index>;
using StateMap = std::map<std::type_index, std::unique_ptr<IState>>;

// Adds a new S to a state map; a second state of the same class is rejected with an error.
template <class S>
void AddState(StateMap& states) {
    if (!states.emplace(std::type_index(typeid(S)), std::make_unique<S>()).second)
        engine::Log::Error("the state map already holds a ", ClassName<S>());
}

template <class T>
class IStateBehaviour : public engine::Component {
public:
    // (owner, class left or none, class entered)
    using StateChangeEvent = Delegate<T*, StateClass, std::type_index>;

    static constexpr const char* STATES_PARENT_FOLDER_PATH = "Assets/Resources/Vexlo/States";

    // A derived class listing its own fields calls this first.
    void Fields(engine::FieldVisitor& f) override {
        f("m_DrawStatesOnEditor", m_DrawStatesOnEditor);
        f("m_CurrentStateFontSize", m_CurrentStateFontSize);
    }

    void Awake() final {
        m_StateDict = CreateStates();
        for (auto& [type, state] : m_StateDict) {
            state->StateObject = this;
            m_StateNames[type] = FullTypeName(type);
        }
        OnAwake();
    }
    void Update() final {
        if (m_CurrentState) m_CurrentState->OnUpdate();
        OnUpdate();
    }
    void FixedUpdate() final {
        if (m_CurrentState) m_CurrentState->OnFixedUpdate();
        OnFixedUpdate();
    }
    void LateUpdate() final {
        if (m_CurrentState) m_CurrentState->OnLateUpdate();
        OnLateUpdate();
    }

    // The class of the current state; none when no state is current.
    StateClass CurrentState() const {
        return m_CurrentState ? StateClass(typeid(*m_CurrentState)) : std::nullopt;
    }
    // The class of the state left by the latest change.
    StateClass LastState() const { return m_LastState ? StateClass(typeid(*m_LastState)) : std::nullopt; }
    // Scaled game seconds since the latest change (slows down in slow motion).
    float TimeInCurrentState() const {
        return static_cast<float>(engine::GameTime().time) - m_LastStateChangeTime;
    }
    template <class S>
    bool IsInState() const {
        return m_CurrentState && typeid(*m_CurrentState) == typeid(S);
    }

    // The machine's one instance of S; null when S is not in the map.
    template <class S>
    S* GetState() const {
        auto it = m_StateDict.find(std::type_index(typeid(S)));
        return it == m_StateDict.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    template <class S>
    void ChangeState() {
        ChangeState(std::type_index(typeid(S)));
    }

    void ChangeState(std::type_index newType) {
        if (m_CurrentState && std::type_index(typeid(*m_CurrentState)) == newType) return;
        const StateClass oldType = CurrentState();
        if (m_CurrentState) m_CurrentState->OnStateExit();
        m_LastState = m_CurrentState;
        auto it = m_StateDict.find(newType);
        if (it == m_StateDict.end()) {
            engine::Log::Error("No state find for type - ", FullTypeName(newType),
                               "! Check if the state is added to dict!");
            m_CurrentState = nullptr;
            return;
        }
        m_CurrentState = it->second.get();
        m_LastStateChangeTime = static_cast<float>(engine::GameTime().time);
        m_CurrentStateDebug = m_StateNames[newType];
        WriteStateLine(oldType, newType);
        m_CurrentState->OnStateEnter();
        if (OnStateChange.HasListeners()) OnStateChange.Invoke(static_cast<T*>(this), oldType, newType);
    }

    const std::string& currentStateDebug() const { return m_CurrentStateDebug; }

    StateChangeEvent OnStateChange;

protected:
    // The map of every state class to a new instance of it (use AddState<S>).
    virtual StateMap CreateStates() = 0;
    virtual void OnAwake() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}

    bool m_DrawStatesOnEditor = true;
    int m_CurrentStateFontSize = 18;

private:
    void WriteStateLine(const StateClass& from, std::type_index to) {
        engine::EventLog& log = engine::Runtime::Get().events();
        if (!log.enabled()) return;
        log.Write("state")
            .Str("object", gameObject()->name)
            .Str("from", from ? ShortTypeName(*from) : std::string())
            .Str("to", ShortTypeName(to))
            .Vec("pos", transform()->position());
    }

    std::string m_CurrentStateDebug = "< CURRENT STATE >";
    IState* m_CurrentState = nullptr;
    IState* m_LastState = nullptr;
    StateMap m_StateDict;
    std::map<std::type_index, std::string> m_StateNames;
    float m_LastStateChangeTime = 0.f;
};

}  // namespace Vexlo::Tech
