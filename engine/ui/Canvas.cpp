/*
 * Works out how a canvas maps to the screen. ScaleFactor gives pixels per canvas unit, and Size,
 * SafeRect and the two point conversions derive from it, so they agree for the same screen and
 * settings. RootPlacement then recentres the safe area for the canvas object's own rect.
 * World-space canvases skip the screen: their scale is 1 and their size comes from the
 * RectTransform.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include <glm/gtx/matrix_transform_2d.hpp>

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/InstanceList.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(Canvas)

Canvas::Canvas() {
    InstanceList<Canvas>::Add(this);
    // A counter and not the list's length, since one canvas destroyed and another made would leave
    // the length unchanged.
    ++s_liveChanges;
}

Canvas::~Canvas() {
    InstanceList<Canvas>::Remove(this);
    ++s_liveChanges;
}

const std::vector<Canvas*>& Canvas::All() { return InstanceList<Canvas>::All(); }

void Canvas::Fields(FieldVisitor& f) {
    f("m_RenderMode", m_RenderMode);
    f("m_SortingOrder", m_SortingOrder);
    f("m_ReferenceResolution", m_ReferenceResolution);
    f("m_MatchWidthOrHeight", m_MatchWidthOrHeight);
    f("m_ScaleMode", m_ScaleMode);
}

float Canvas::ScaleFactor(const Screen& screen) const {
    if (m_RenderMode == RenderMode::WorldSpace) return 1.f;
    // At least 1 unit per axis, so the divisions below never meet a zero or negative reference.
    const Vec2 ref = glm::max(m_ReferenceResolution, Vec2(1.f));
    const SafeInsets in = screen.safeInsets();
    const Vec2 room = screen.size() - Vec2(in.left + in.right, in.top + in.bottom);
    const float fit = std::min(room.x / ref.x, room.y / ref.y);  // the reference frame in the safe area
    if (m_ScaleMode == CanvasScaleMode::ShorterSide) {
        // With a 720x1280 reference and no insets, a 1080x1920 phone gets 1080/720 = 1.5. A
        // 1536x2048 tablet would get 2.13, but the frame's height fits only at 2048/1280 = 1.6, so
        // 1.6 is returned.
        const float shorter = static_cast<float>(std::min(screen.width, screen.height)) / std::min(ref.x, ref.y);
        // A portrait window wider than the reference (a tablet) has too little height at that
        // scale for a layout made for it: the reference frame fits there instead.
        return screen.height >= screen.width ? std::min(shorter, fit) : shorter;
    }
    if (m_ScaleMode == CanvasScaleMode::FitReference) return fit;
    const float logWidth = std::log2(static_cast<float>(screen.width) / ref.x);
    const float logHeight = std::log2(static_cast<float>(screen.height) / ref.y);
    // Blending logarithms treats doubling and halving as equal steps: ratios 2 and 0.5 at a match
    // of 0.5 give 1, where a plain average would give 1.25.
    return std::exp2(LerpUnclamped(logWidth, logHeight, Clamp01(m_MatchWidthOrHeight)));
}

Vec2 Canvas::Size(const Screen& screen) const {
    if (m_RenderMode == RenderMode::WorldSpace) {
        const auto* rt = GetComponent<RectTransform>();
        return rt ? rt->sizeDelta() : m_ReferenceResolution;
    }
    return screen.size() / ScaleFactor(screen);
}

void Canvas::RootPlacement(const Screen& screen, Rect& outRect, glm::mat3& outToCanvas) const {
    const Vec2 size = Size(screen);
    if (m_RenderMode == RenderMode::WorldSpace) {
        // Canvas units are the object's local plane; the Transform carries it into the world.
        const auto* rt = GetComponent<RectTransform>();
        const Vec2 pivot = rt ? rt->pivot() : Vec2(0.5f);
        // Puts the pivot at the local origin: size 200x100 with pivot 0.5 runs from (-100, -50) to
        // (100, 50).
        outRect = {-size * pivot, size * (Vec2(1.f) - pivot)};
        outToCanvas = glm::mat3(1.f);
        return;
    }
    const Rect safe = SafeRect(screen);
    // Local coordinates start at the centre of the whole canvas, not of the safe area, and the
    // translation below undoes that shift. On a 1280-unit-high canvas, a safe area from y 40 to
    // 1200 becomes -600 to 560, and adding 640 restores it.
    outRect = {safe.min - size * 0.5f, safe.max - size * 0.5f};
    outToCanvas = glm::translate(glm::mat3(1.f), size * 0.5f);
}

Rect Canvas::SafeRect(const Screen& screen) const {
    const Vec2 size = Size(screen);
    if (m_RenderMode == RenderMode::WorldSpace) return {Vec2(0.f), size};
    const SafeInsets in = screen.safeInsets();
    const float s = ScaleFactor(screen);
    // Insets are in pixels, so they are divided by the scale. With y up, the bottom inset moves
    // min and the top one moves max.
    return {Vec2(in.left, in.bottom) / s, size - Vec2(in.right, in.top) / s};
}

Vec2 Canvas::CanvasToPixels(const Vec2& p, const Screen& screen) const {
    const float s = ScaleFactor(screen);
    // Scales first, then flips y: at scale 1.5 on a 1920-pixel-high screen, (100, 200) becomes
    // (150, 1620). PixelsToCanvas must stay its exact inverse.
    return Vec2(p.x * s, static_cast<float>(screen.height) - p.y * s);
}

Vec2 Canvas::PixelsToCanvas(const Vec2& p, const Screen& screen) const {
    const float s = ScaleFactor(screen);
    return Vec2(p.x / s, (static_cast<float>(screen.height) - p.y) / s);
}

// Climbs all the way up without stopping at the first canvas, so a nested canvas gives way to the
// outermost one.
Canvas* Canvas::RootOf(const GameObject* go) {
    Canvas* found = nullptr;
    for (; go; go = go->parent())
        if (auto* c = go->GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace engine
