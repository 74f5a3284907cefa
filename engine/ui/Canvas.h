#pragma once
// The root of a piece of UI. A screen-space overlay is laid out in units of a reference
// resolution (720x1280) scaled to the screen by its shorter side (or matching its width, its
// height or between);
// a world-space canvas is a rect in its Transform's plane, drawn through the camera. An overlay's
// children anchor to the screen's safe area (see RectTransform's edge option for backgrounds).
// Canvases draw in sort order (world-space ones first, behind overlays), then by hierarchy.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/UIChanges.h"
#include "engine/data/EnumTraits.h"
#include "engine/ui/Rect.h"

#include <glm/mat3x3.hpp>

namespace engine {

struct Screen;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
// How an overlay scales to the screen: by the screen's shorter side against the reference's (the
// default: a portrait phone keeps its width, a landscape window its height, so the interface is
// the same size on every shape and lays out into the room it has; a portrait window wider than
// 9:16, a tablet, is capped so the reference's height fits), or by m_MatchWidthOrHeight, or
// so the whole reference frame fits in the safe area (a screen drawn as one portrait column, such
// as the shop: smaller on a tablet or a landscape window, never cut off).
enum class CanvasScaleMode { MatchWidthOrHeight, ShorterSide, FitReference };

class Canvas final : public Component {
public:
    Canvas();
    ~Canvas() override;
    // Every live canvas, in creation order (in a scene or not).
    static const std::vector<Canvas*>& All();
    // Grows whenever a canvas is made or destroyed.
    static uint64_t LiveChanges() { return s_liveChanges; }

    RenderMode renderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode m) {
        m_RenderMode = m;
        Changed();
    }
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) {
        m_SortingOrder = order;
        Changed();
    }
    const Vec2& referenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(const Vec2& r) {
        m_ReferenceResolution = r;
        Changed();
    }
    // 0 keeps the reference width on screen, 1 the reference height; between blends (log scale).
    float matchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m) {
        m_MatchWidthOrHeight = m;
        Changed();
    }
    CanvasScaleMode scaleMode() const { return m_ScaleMode; }
    void SetScaleMode(CanvasScaleMode m) {
        m_ScaleMode = m;
        Changed();
    }

    // Screen pixels per canvas unit (overlay); 1 for world-space canvases.
    float ScaleFactor(const Screen& screen) const;
    // The canvas's size in its own units.
    Vec2 Size(const Screen& screen) const;
    // The part of the canvas its children lay out in, in canvas units (y up, origin lower left):
    // the screen's safe area for an overlay, the whole canvas for a world-space one.
    Rect SafeRect(const Screen& screen) const;
    // Placement of the canvas object's own rect (the safe area): rect in local units and
    // local-to-canvas.
    void RootPlacement(const Screen& screen, Rect& outRect, glm::mat3& outToCanvas) const;
    // Overlay: canvas units (y up) to screen pixels (y down), and back.
    Vec2 CanvasToPixels(const Vec2& p, const Screen& screen) const;
    Vec2 PixelsToCanvas(const Vec2& p, const Screen& screen) const;
    // The outermost canvas above or on an object; null when none.
    static Canvas* RootOf(const GameObject* go);
    // Grows with every change of a setting above: a layout made before it is stale as a whole.
    uint64_t settingsVersion() const { return m_settingsVersion; }

    void Fields(FieldVisitor& f) override;

private:
    void Changed() {
        ++m_settingsVersion;
        NoteUIChange(this);
    }

    static inline uint64_t s_liveChanges = 0;
    uint64_t m_settingsVersion = 0;
    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    int m_SortingOrder = 0;
    Vec2 m_ReferenceResolution{720.f, 1280.f};
    float m_MatchWidthOrHeight = 0.f;
    CanvasScaleMode m_ScaleMode = CanvasScaleMode::ShorterSide;
};

}  // namespace engine

ENGINE_ENUM(engine::RenderMode, ScreenSpaceOverlay, WorldSpace)
ENGINE_ENUM(engine::CanvasScaleMode, MatchWidthOrHeight, ShorterSide, FitReference)
