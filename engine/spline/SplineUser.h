#pragma once
// Base of components that work along a spline: the spline they read (a reference, so the AI can
// reach a slide's curve through it) and the part of it they use, [clipFrom, clipTo] in percent.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class SplineComputer;

class SplineUser : public Component {
public:
    // Null when none was set and the object carries no spline of its own.
    SplineComputer* spline() const { return m_Spline.Get(); }
    void SetSpline(SplineComputer* spline) { m_Spline = spline; }

    double clipFrom() const { return m_ClipFrom; }
    double clipTo() const { return m_ClipTo; }
    // Clamped into 0..1 and put in order.
    void SetClipRange(double from, double to);
    // Percent of the whole spline at a fraction 0..1 of the clip range, and back.
    double ClipPercent(double fraction) const;
    double UnclipPercent(double percent) const;

    // Falls back to a spline on the same object when none was referenced.
    void Awake() override;
    void Fields(FieldVisitor& f) override;

protected:
    Ref<SplineComputer> m_Spline;
    double m_ClipFrom = 0.0;
    double m_ClipTo = 1.0;
};

}  // namespace engine
