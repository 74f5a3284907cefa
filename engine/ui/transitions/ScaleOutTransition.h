#pragma once
// Shrinks an object away when asked (Play), optionally turning it off at the end; listeners
// hear the end.
#include "engine/core/Math.h"
#include "engine/ui/transitions/UITransition.h"

namespace engine {

class ScaleOutTransition final : public UITransition {
public:
    ScaleOutTransition();
    void Play();
    void SetToScale(float f) { m_ToScale = f; }
    void SetDeactivateOnComplete(bool on) { m_DeactivateOnComplete = on; }

    void Fields(FieldVisitor& f) override;

protected:
    void Apply(float eased) override;
    void Finished() override;

private:
    float m_ToScale = 0.f;
    bool m_DeactivateOnComplete = false;
    Vec3 m_startScale{1.f};
};

}  // namespace engine
