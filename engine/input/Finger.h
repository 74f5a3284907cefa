#pragma once
// One finger (or the left mouse button) from going down to being lifted. Positions are in the
// 720x1280 reference frame, origin top left, y down, whatever the window's size.
#include "engine/core/Math.h"

namespace engine {

struct Finger {
    int index = 0;                  // lowest free number when it went down; reused after release
    Vec2 screenPosition{0.f};       // now
    Vec2 startScreenPosition{0.f};  // where it went down
    Vec2 lastScreenPosition{0.f};   // at the previous frame
    Vec2 delta{0.f};                // screenPosition - lastScreenPosition, this frame
    float age = 0.f;                // real seconds since it went down
    bool down = false;              // went down this frame
    bool up = false;                // lifted this frame (the last report of this finger)
    bool startedOverGui = false;    // a touch-blocking UI element was under it when it went down
    bool isTap = false;             // at release: a short press that barely moved

    // How far it travelled from where it went down, in reference pixels.
    float TotalDistance() const { return glm::length(screenPosition - startScreenPosition); }
};

}  // namespace engine
