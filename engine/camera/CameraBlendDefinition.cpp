/*
 * Reads a blend's style and time, and turns linear progress into the new camera's weight. Every
 * style but Cut runs from 0 at the start to 1 at the end.
 */
#include "engine/camera/CameraBlendDefinition.h"

#include <algorithm>

#include "engine/data/FieldVisitor.h"

ENGINE_ENUM(engine::CameraBlendStyle, Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear)

namespace engine {

void CameraBlendDefinition::Fields(FieldVisitor& f) {
    f("m_Style", m_Style);
    f("m_Time", m_Time);
}

float CameraBlendDefinition::Evaluate(float u) const {
    u = std::clamp(u, 0.f, 1.f);
    const float v = 1.f - u;
    switch (m_Style) {
        case CameraBlendStyle::Cut:
            return 1.f;
        case CameraBlendStyle::EaseInOut:
            // Level at both ends: u = 0.25 gives about 0.156, u = 0.5 gives 0.5.
            return u * u * (3.f - 2.f * u);
        case CameraBlendStyle::EaseIn:
            return u * u;
        case CameraBlendStyle::EaseOut:
            return 1.f - v * v;
        case CameraBlendStyle::HardIn:
            return u * u * u;
        case CameraBlendStyle::HardOut:
            return 1.f - v * v * v;
        case CameraBlendStyle::Linear:
            return u;
    }
    // Reached only by a style value outside the enumerators.
    return u;
}

}  // namespace engine
