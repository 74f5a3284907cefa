/*
 * Exposes the spline, exit force and slide speed to content; no base class fields are visited
 * here.
 */
#include "game/track/WaterSlide.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/spline/SplineComputer.h"

ENGINE_COMPONENT(WaterSlide)

void WaterSlide::Fields(engine::FieldVisitor& f) {
    f("m_SlideSpline", m_SlideSpline);
    f("m_BallExitForce", m_BallExitForce);
    f("m_BallSlideSpeed", m_BallSlideSpeed);
}
