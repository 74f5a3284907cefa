/*
 * Works out where a UI object sits by climbing its parents. Placement recurses up to the root
 * canvas, and PlaceIn turns each parent's rect and matrix into the child's on the way back down.
 * The queries compute this afresh, so each call costs a walk up the hierarchy. Points pass through
 * local units about the pivot, canvas units and reference pixels. The mirror methods at the end
 * carry the screen point to the Transform, and a move of the Transform back into the anchored
 * position.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/matrix_transform_2d.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace engine {

ENGINE_COMPONENT(RectTransform)

namespace {

// Objects without a rect in between are skipped, so their Transforms have no part in the
// placement.
const RectTransform* ParentRect(const GameObject* go) {
    for (const GameObject* p = go->parent(); p; p = p->parent())
        if (auto* rt = p->GetComponent<RectTransform>()) return rt;
    return nullptr;
}
}  // namespace

void RectTransform::Fields(FieldVisitor& f) {
    f("m_AnchorMin", m_AnchorMin);
    f("m_AnchorMax", m_AnchorMax);
    f("m_Pivot", m_Pivot);
    f("m_SizeDelta", m_SizeDelta);
    f("m_AnchoredPosition", m_AnchoredPosition);
    f("m_ExtendToScreenEdges", m_ExtendToScreenEdges);
    f("m_FitInParent", m_FitInParent);
}

void RectTransform::Awake() {
    // Moving, turning or scaling the object's Transform moves its rect.
    transform()->SetCountsForUI();
}

// With the anchors on opposite corners the size is the parent's plus the delta, so a zero delta
// matches the parent whatever the pivot.
void RectTransform::Stretch() {
    m_AnchorMin = Vec2(0.f);
    m_AnchorMax = Vec2(1.f);
    m_SizeDelta = Vec2(0.f);
    m_AnchoredPosition = Vec2(0.f);
    NoteUIChange(this);
}

void RectTransform::PlaceIn(const Rect& parentRect, const glm::mat3& parentToCanvas, Rect& outRect,
                            glm::mat3& outToCanvas) const {
    const Vec2 aMin = parentRect.PointAt(m_AnchorMin);
    const Vec2 aMax = parentRect.PointAt(m_AnchorMax);
    // In a parent from 0 to 400, anchors 0 and 1, delta -40 and pivot 0.5 give size 360 and a
    // pivot point at 200. The rect is then -180 to 180 in local units and covers 20 to 380 of the
    // parent.
    const Vec2 size = (aMax - aMin) + m_SizeDelta;
    const Vec2 pivotPoint = aMin + (aMax - aMin) * m_Pivot + m_AnchoredPosition;
    outRect = {-size * m_Pivot, size * (Vec2(1.f) - m_Pivot)};

    const Transform* t = transform();
    const Vec3 scale = t->localScale();
    const float angle = DeltaAngle(0.f, t->localEulerAngles().z) * DEG2RAD;
    // Each call multiplies on the right, so a local point is scaled first, then turned, then
    // moved. As the rect's origin is its pivot, scale and rotation leave the pivot in place.
    glm::mat3 local = glm::translate(glm::mat3(1.f), pivotPoint);
    if (angle != 0.f) local = glm::rotate(local, angle);
    local = glm::scale(local, Vec2(scale.x, scale.y));
    // The shrink goes into the matrix and not the rect, so children are drawn smaller along with
    // it.
    if (m_FitInParent) local = glm::scale(local, Vec2(FitScale(parentRect, pivotPoint, size)));
    outToCanvas = parentToCanvas * local;
    // Needs the finished matrix, so it comes last. It widens only the rect; children laid out in
    // that rect see the wider edges.
    if (m_ExtendToScreenEdges) ExtendToScreenEdges(outRect, outToCanvas);
}

float RectTransform::FitScale(const Rect& parentRect, const Vec2& pivotPoint, const Vec2& size) const {
    // The largest k <= 1 for which the rect, drawn k times its size about the pivot, stays in.
    float k = 1.f;
    // The pivot splits the size in two, and each part must fit the room on its side. Size 500 with
    // pivot 0.5 at 200 in a parent from 0 to 400 gives 200 / 250 = 0.8.
    for (int axis = 0; axis < 2; ++axis) {
        const float below = size[axis] * m_Pivot[axis];
        const float above = size[axis] - below;
        if (below > 0.f) k = std::min(k, (pivotPoint[axis] - parentRect.min[axis]) / below);
        if (above > 0.f) k = std::min(k, (parentRect.max[axis] - pivotPoint[axis]) / above);
    }
    // A pivot outside the parent gives a negative ratio; zero stops the rect from being drawn
    // mirrored.
    return std::max(k, 0.f);
}

void RectTransform::ExtendToScreenEdges(Rect& rect, const glm::mat3& toCanvas) const {
    const Canvas* c = canvas();
    if (!c || c->renderMode() != RenderMode::ScreenSpaceOverlay) return;
    const Screen screen = UISystem::CurrentScreen();
    const Rect safe = c->SafeRect(screen);
    const Vec2 size = c->Size(screen);
    // Axis-aligned placements only (backgrounds are): a turned rect keeps its own edges.
    const Vec2 scale(toCanvas[0][0], toCanvas[1][1]);
    if (toCanvas[0][1] != 0.f || toCanvas[1][0] != 0.f || scale.x <= 0.f || scale.y <= 0.f) return;
    constexpr float ON_EDGE = 0.5f;  // canvas units
    const Vec2 lo = ApplyAffine(toCanvas, rect.min);
    const Vec2 hi = ApplyAffine(toCanvas, rect.max);
    for (int axis = 0; axis < 2; ++axis) {
        // The gap is measured in canvas units and divided by the scale to return to local ones: an
        // edge at 40 with scale 2 moves out by 20. An edge already past the screen is not pulled
        // back.
        if (lo[axis] <= safe.min[axis] + ON_EDGE) rect.min[axis] -= std::max(lo[axis], 0.f) / scale[axis];
        if (hi[axis] >= safe.max[axis] - ON_EDGE)
            rect.max[axis] += std::max(size[axis] - hi[axis], 0.f) / scale[axis];
    }
}

void RectTransform::Placement(Rect& outRect, glm::mat3& outToCanvas) const {
    const GameObject* go = gameObject();
    // Only the root canvas takes its placement from the screen and ends the climb; a canvas nested
    // in another is placed like any other rect.
    if (auto* c = go->GetComponent<Canvas>(); c && Canvas::RootOf(go) == c) {
        c->RootPlacement(UISystem::CurrentScreen(), outRect, outToCanvas);
        return;
    }
    Rect parentRect;
    glm::mat3 parentToCanvas(1.f);
    // With no rect above, the parent stays an empty rect at the origin, so the anchors add nothing
    // and the size is the delta alone.
    if (const RectTransform* parent = ParentRect(go)) parent->Placement(parentRect, parentToCanvas);
    PlaceIn(parentRect, parentToCanvas, outRect, outToCanvas);
}

Rect RectTransform::rect() const {
    Rect r;
    glm::mat3 m;
    Placement(r, m);
    return r;
}

glm::mat3 RectTransform::LocalToCanvas() const {
    Rect r;
    glm::mat3 m;
    Placement(r, m);
    return m;
}

Canvas* RectTransform::canvas() const {
    return Canvas::RootOf(gameObject());
}

Vec2 RectTransform::position() const {
    const Canvas* c = canvas();
    const Screen screen = UISystem::CurrentScreen();
    // The pivot is the local origin, so mapping zero gives its canvas point.
    const Vec2 canvasPoint = ApplyAffine(LocalToCanvas(), Vec2(0.f));
    if (!c) return canvasPoint;
    return screen.PixelsToReference(c->CanvasToPixels(canvasPoint, screen));
}

void RectTransform::SetPosition(const Vec2& referencePoint) {
    const Canvas* c = canvas();
    const Screen screen = UISystem::CurrentScreen();
    const Vec2 canvasPoint =
        c ? c->PixelsToCanvas(screen.ReferenceToPixels(referencePoint), screen) : referencePoint;
    Rect parentRect;
    glm::mat3 parentToCanvas(1.f);
    if (const RectTransform* parent = ParentRect(gameObject())) parent->Placement(parentRect, parentToCanvas);
    // Undoes PlaceIn's pivot point. The parent's matrix is enough, since the object's own scale
    // and rotation do not move its pivot.
    const Vec2 local = ApplyAffine(glm::inverse(parentToCanvas), canvasPoint);
    const Vec2 aMin = parentRect.PointAt(m_AnchorMin);
    const Vec2 aMax = parentRect.PointAt(m_AnchorMax);
    m_AnchoredPosition = local - (aMin + (aMax - aMin) * m_Pivot);
    NoteUIChange(this);
}

Rect RectTransform::ScreenRect() const {
    Rect r;
    glm::mat3 m;
    Placement(r, m);
    const Canvas* c = canvas();
    const Screen screen = UISystem::CurrentScreen();
    // Starts inside out so that the first corner sets both ends. All four corners are needed
    // because a turned rect can have its extremes at any of them, and going from y up to y down
    // swaps top and bottom.
    Rect out{Vec2(1e30f), Vec2(-1e30f)};
    const Vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    for (const Vec2& corner : corners) {
        Vec2 p = ApplyAffine(m, corner);
        if (c) p = screen.PixelsToReference(c->CanvasToPixels(p, screen));
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

bool RectTransform::ContainsScreenPoint(const Vec2& referencePoint) const {
    Rect r;
    glm::mat3 m;
    Placement(r, m);
    const Canvas* c = canvas();
    const Screen screen = UISystem::CurrentScreen();
    const Vec2 canvasPoint =
        c ? c->PixelsToCanvas(screen.ReferenceToPixels(referencePoint), screen) : referencePoint;
    // Taking the point into local units tests a turned rect by its true shape, not by its screen
    // bounds.
    return r.Contains(ApplyAffine(glm::inverse(m), canvasPoint));
}

}  // namespace engine

namespace engine {

void RectTransform::MirrorToTransform(const Vec2& referencePoint) {
    Transform* t = transform();
    const Vec3 before = t->localPosition();
    t->SetPosition(Vec3(referencePoint, 0.f));
    // Under a parent scaled to zero no local point lands on the screen point; a non-finite one
    // would read as moved by code forever after. Keep the last one until the parent has a size.
    const Vec3 local = t->localPosition();
    if (!std::isfinite(local.x) || !std::isfinite(local.y) || !std::isfinite(local.z)) {
        t->SetLocalPosition(before);
        return;
    }
    // Read back from the Transform, not computed here, because the later check compares exactly
    // and any rounding would look like a move.
    m_mirroredLocal = local;
    m_mirrored = true;
}

bool RectTransform::TransformMovedSinceMirror() const {
    // False until the first mirror, so a Transform position set before then is not taken for a
    // move.
    return m_mirrored && transform()->localPosition() != m_mirroredLocal;
}

void RectTransform::AcceptTransformMove() {
    SetPosition(Vec2(transform()->position()));
    // Remembers the accepted position, so the same move is not reported again.
    m_mirroredLocal = transform()->localPosition();
}

}  // namespace engine
