#pragma once
// One state of an IStateBehaviour machine. The machine owns one instance per state class for its
// whole life, so a state's fields keep their values between visits unless OnStateEnter resets them.
#include <string>

#include "engine/core/Component.h"

namespace Vexlo::Tech {

class IState {
public:
    virtual ~IState() = default;

    // The owning component (set by the machine when it creates its states).
    engine::Component* StateObject = nullptr;

    virtual void OnStateEnter() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnStateExit() {}

    // The owner as its own class; null when unset or of another class.
    template <class T>
    T* SO() const {
        return dynamic_cast<T*>(StateObject);
    }
};

}  // namespace Vexlo::Tech
