#pragma once
// The 2D layout of a UI object, beside its 3D Transform: anchors in the parent's rect, pivot,
// size and offset. Units are the canvas's (reference pixels for a scaled overlay), y up. Scale and
// rotation (about z) come from the object's Transform, so anything that animates a Transform
// animates UI too. For an overlay canvas the object's position is its screen point.
#include <glm/mat3x3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/UIChanges.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
    bool HasFrameHooks() const override { return false; }
    void Awake() override;
    bool Recyclable() const override { return true; }
    void Recycle() override {
        m_mirroredLocal = Vec3(0.f);
        m_mirrored = false;
    }
    const Vec2& anchorMin() const { return m_AnchorMin; }
    const Vec2& anchorMax() const { return m_AnchorMax; }
    const Vec2& pivot() const { return m_Pivot; }
    // Size minus the distance between the anchors: the size itself when both anchors meet.
    const Vec2& sizeDelta() const { return m_SizeDelta; }
    // Pivot offset from the anchors' reference point.
    const Vec2& anchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchorMin(const Vec2& v) {
        m_AnchorMin = v;
        NoteUIChange(this);
    }
    void SetAnchorMax(const Vec2& v) {
        m_AnchorMax = v;
        NoteUIChange(this);
    }
    void SetAnchors(const Vec2& min, const Vec2& max) {
        m_AnchorMin = min;
        m_AnchorMax = max;
        NoteUIChange(this);
    }
    void SetPivot(const Vec2& v) {
        m_Pivot = v;
        NoteUIChange(this);
    }
    void SetSizeDelta(const Vec2& v) {
        m_SizeDelta = v;
        NoteUIChange(this);
    }
    void SetAnchoredPosition(const Vec2& v) {
        m_AnchoredPosition = v;
        NoteUIChange(this);
    }
    // Stretches over the whole parent.
    void Stretch();
    // Backgrounds, dims and touch areas: edges that lie on the safe area's edge reach on out to
    // the screen's edge, so nothing of the scene peeks past them beside a notch. Everything else
    // stays inside the safe area its canvas lays out in.
    bool extendsToScreenEdges() const { return m_ExtendToScreenEdges; }
    void SetExtendsToScreenEdges(bool extends) {
        m_ExtendToScreenEdges = extends;
        NoteUIChange(this);
    }
    // Cards and panels of a fixed size: where the parent's rect has less room (a landscape
    // window, a tablet), the whole object is drawn smaller about its pivot, keeping its shape,
    // until it fits. Never drawn larger.
    bool fitsInParent() const { return m_FitInParent; }
    void SetFitsInParent(bool fits) {
        m_FitInParent = fits;
        NoteUIChange(this);
    }

    // Own rect in local units (origin at the pivot), computed now from the hierarchy.
    Rect rect() const;
    // Local units to canvas units (y up, origin at the canvas's lower left), computed now.
    glm::mat3 LocalToCanvas() const;
    // The canvas this object draws on (the outermost one above it); null when none.
    Canvas* canvas() const;

    // Overlay canvases: the pivot's screen point in reference pixels (720x1280, top left, y down).
    Vec2 position() const;
    // Moves the object so its pivot lands on a screen point (reference pixels).
    void SetPosition(const Vec2& referencePoint);
    // The screen bounds of the rect in reference pixels (min is the top-left corner).
    Rect ScreenRect() const;
    bool ContainsScreenPoint(const Vec2& referencePoint) const;

    // Where this object sits given its parent's rect and placement: own rect and local-to-canvas.
    void PlaceIn(const Rect& parentRect, const glm::mat3& parentToCanvas, Rect& outRect,
                 glm::mat3& outToCanvas) const;

    // The UI keeps an overlay object's Transform on its screen point. Code that moves the
    // Transform itself moves the rect too: the UI asks here and takes the new point.
    void MirrorToTransform(const Vec2& referencePoint);
    bool TransformMovedSinceMirror() const;
    void AcceptTransformMove();

    void Fields(FieldVisitor& f) override;

private:
    void Placement(Rect& outRect, glm::mat3& outToCanvas) const;
    void ExtendToScreenEdges(Rect& rect, const glm::mat3& toCanvas) const;
    float FitScale(const Rect& parentRect, const Vec2& pivotPoint, const Vec2& size) const;

    Vec2 m_AnchorMin{0.5f};
    Vec2 m_AnchorMax{0.5f};
    Vec2 m_Pivot{0.5f};
    Vec2 m_SizeDelta{100.f};
    Vec2 m_AnchoredPosition{0.f};
    bool m_ExtendToScreenEdges = false;
    bool m_FitInParent = false;
    Vec3 m_mirroredLocal{0.f};
    bool m_mirrored = false;
};

}  // namespace engine
