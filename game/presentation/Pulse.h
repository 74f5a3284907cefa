#pragma once
// A button that breathes to draw the eye: Play loops its object's scale up to `scaleUpTo` and
// down to `scaleDownTo` for ever (the loop is built on first use, and again after something
// killed it); Pause stops it where it is.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

class Pulse : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Play();
    void Pause();
    bool isPlaying() const { return m_Sequence.IsPlaying(); }

    engine::Vec3 scaleUpTo{1.12f, 1.12f, 1.f};
    float scaleUpTime = 0.45f;
    engine::Vec3 scaleDownTo{1.f, 1.f, 1.f};
    float scaleDownTime = 0.45f;

private:
    engine::Sequence m_Sequence;
};
