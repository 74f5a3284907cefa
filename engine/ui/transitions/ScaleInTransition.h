#pragma once
// Grows an object from a fraction of its scale to its scale each time it becomes active in the
// hierarchy, after a start delay (settable before or during the wait); listeners hear the end.
#include "engine/core/Math.h"
#include "engine/ui/transitions/UITransition.h"

namespace engine {

class ScaleInTransition final : public UITransition {
public:
    ScaleInTransition();
    // Plays again now, from the small scale.
    void Play() { Begin(); }
    void SetFromScale(float f) { m_FromScale = f; }
    void SetPlayOnEnable(bool on) { m_PlayOnEnable = on; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& f) override;
    bool Recyclable() const override { return true; }
    void Recycle() override {
        UITransition::Recycle();
        m_restScale = Vec3(1.f);
    }

protected:
    void Apply(float eased) override;

private:
    float m_FromScale = 0.f;
    bool m_PlayOnEnable = true;
    Vec3 m_restScale{1.f};
};

}  // namespace engine
