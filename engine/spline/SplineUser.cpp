/*
 * Keeps the clip range that spline components work in and converts between a fraction of that
 * range and a percent of the whole spline. Both setters of the range, SetClipRange and Fields,
 * keep from at or below to, which the conversions rely on.
 */
#include "engine/spline/SplineUser.h"

#include <algorithm>
#include <cmath>

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/spline/SplineComputer.h"

namespace engine {

void SplineUser::SetClipRange(double from, double to) {
    // Clamping would let NaN through, so a value that is not finite becomes the full range's end
    // instead.
    from = std::isfinite(from) ? std::clamp(from, 0.0, 1.0) : 0.0;
    to = std::isfinite(to) ? std::clamp(to, 0.0, 1.0) : 1.0;
    m_ClipFrom = std::min(from, to);
    m_ClipTo = std::max(from, to);
}

double SplineUser::ClipPercent(double fraction) const {
    // With a clip range of 0.2 to 0.6, a fraction of 0.5 gives 0.4.
    return m_ClipFrom + (m_ClipTo - m_ClipFrom) * std::clamp(fraction, 0.0, 1.0);
}

double SplineUser::UnclipPercent(double percent) const {
    const double span = m_ClipTo - m_ClipFrom;
    // An empty range has no inverse; returning 0 avoids dividing by zero.
    return span > 0.0 ? std::clamp((percent - m_ClipFrom) / span, 0.0, 1.0) : 0.0;
}

void SplineUser::Awake() {
    if (!m_Spline) m_Spline = GetComponent<SplineComputer>();
}

void SplineUser::Fields(FieldVisitor& f) {
    f("m_Spline", m_Spline);
    auto clip = [&f](const char* name, double& value) {
        if (!f.EnterField(name)) return;
        Visit(f, value);
        if (f.reading() && !(value >= 0.0 && value <= 1.0)) f.Fail("a percent from 0 to 1");
        f.LeaveField();
    };
    clip("m_ClipFrom", m_ClipFrom);
    clip("m_ClipTo", m_ClipTo);
    // Tested after both fields are read, since either may be absent and keep its earlier value.
    if (f.reading() && m_ClipFrom > m_ClipTo) f.Fail("m_ClipFrom at most m_ClipTo");
}

}  // namespace engine

ENGINE_COMPONENT(engine::SplineUser)
