#pragma once
// A component with exactly one live copy that survives scene loads. The first copy to wake takes
// the slot; a later copy destroys its own object. The getter creates one when none exists.
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/framework/TypeName.h"

namespace Vexlo::Tech {

template <class T>
class SingletonInstance : public engine::Component {
public:
    static T* Instance() {
        if (!instance) instance = engine::Runtime::Get().template FindObjectOfType<T>();
        if (!instance) {
            engine::GameObject* go = engine::GameObject::Create(ClassName<T>());
            instance = go->AddComponent<T>();
        }
        return instance.Get();
    }
    // The live copy, or null; never searches or creates (for code that must not make one).
    static T* Existing() { return instance.Get(); }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (T* other = instance.Get(); other && other != self) {
            engine::Destroy(gameObject());
            return;
        }
        instance = self;
        Setup();
        gameObject()->DontDestroyOnLoad();
    }

protected:
    // Runs once, when this copy takes the slot.
    virtual void Setup() {}

private:
    inline static engine::Ref<T> instance;
};

}  // namespace Vexlo::Tech
