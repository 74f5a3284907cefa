#pragma once
// Slides a UI object in from an offset to its place (when it becomes active, or on PlayIn) and
// out to the offset again (PlayOut); listeners hear the end of each slide.
#include "engine/core/Math.h"
#include "engine/ui/transitions/UITransition.h"

namespace engine {

class MoveTransition final : public UITransition {
public:
    void PlayIn();
    void PlayOut();
    // In canvas units from its place, e.g. (0, -400) comes up from below.
    void SetOffset(const Vec2& offset) { m_Offset = offset; }
    void SetPlayInOnEnable(bool on) { m_PlayInOnEnable = on; }
    bool isIn() const { return m_in; }

    void Awake() override;
    void OnEnable() override;
    void Fields(FieldVisitor& f) override;

protected:
    void Apply(float eased) override;

private:
    void Slide(const Vec2& to, bool in);

    Vec2 m_Offset{0.f, -400.f};
    bool m_PlayInOnEnable = true;
    Vec2 m_home{0.f};
    Vec2 m_from{0.f}, m_to{0.f};
    bool m_in = true;
};

}  // namespace engine
