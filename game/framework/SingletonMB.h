#pragma once
// Static one-instance access to a scene component that is not registered with a registry. The
// getter never creates an instance: it finds one in the loaded scenes, and searches again once
// the found one is gone (so after a scene load it finds the new scene's copy).
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/framework/TypeName.h"

namespace Vexlo::Tech {

template <class T>
class SingletonMB : public engine::Component {
public:
    static T* Instance() {
        std::lock_guard<std::mutex> guard(_lock);
        if (T* live = _instance.Get()) return live;
        const std::vector<T*> found = engine::Runtime::Get().template FindObjectsOfType<T>();
        _instance = found.empty() ? nullptr : found.front();
        if (found.size() > 1)
            engine::Log::Warn("There is more than one manager of this type in this scene : ", ClassName<T>());
        return _instance.Get();
    }

    // Shows or hides the instance's object.
    static void SetActive(bool active) {
        if (T* t = Instance()) t->gameObject()->SetActive(active);
    }

    static bool IsQuitting() { return _isQuitting; }

    void OnDestroy() override { OnDestroySpecific(); }
    void OnApplicationQuit() override { _isQuitting = true; }

protected:
    // Clean-up of the derived class when its object is destroyed.
    virtual void OnDestroySpecific() {}

private:
    inline static engine::Ref<T> _instance;
    inline static std::mutex _lock;
    inline static bool _isQuitting = false;
};

}  // namespace Vexlo::Tech
