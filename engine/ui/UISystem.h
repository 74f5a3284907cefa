#pragma once
// Runs the UI each frame. Input phase: hands the frame's fingers to pointer handlers (press on
// down over an element, click on up over the same one). Update phase (after the Updates and the
// tweens): lays out every canvas and builds the draw list the renderer draws. Also answers
// whether a touch-catching element is under a screen point.
#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIDrawBuilder.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class RectTransform;

class UISystem final : public Subsystem {
public:
    // After the tween system (0) in Update; after the input system (-50) in Input.
    static constexpr int ORDER = 100;
    // Elements on this layer catch touches but do not count as "over the UI" (the joystick's
    // input area, so an aim can start there).
    static constexpr int INPUT_AREA_LAYER = 2;

    int Order() const override { return ORDER; }
    void Input() override;
    void Update() override;

    // The frame's triangles, in pixels of screen(); empty while draw lists are off.
    const UIDrawList& drawList() const { return m_drawList; }
    // Whether the frame builds the draw list (on by default; a run with nothing to draw turns it
    // off and keeps the layout, the hit areas and the overlay positions alone).
    void SetBuildsDrawList(bool builds) { m_buildsDrawList = builds; }
    // Lays out every canvas and rebuilds the draw list now.
    void Build();
    // Lays out every canvas (layout groups, sliders, hit areas) without drawing.
    void Layout();

    // The topmost touch-catching element under a screen point (reference pixels); null when none.
    // Lays out first when anything the layout depends on changed since the last one (see
    // LayoutIsCurrent), so it sees what changed since the frame's layout.
    Graphic* Raycast(const Vec2& referencePoint, uint32_t layerMask = ~0u);
    // The same against the hit areas of the last Layout or Build, for a caller asking about many
    // points with nothing changed in between (one layout, then each point costs a record scan).
    Graphic* RaycastLaidOut(const Vec2& referencePoint, uint32_t layerMask = ~0u) const {
        return RaycastRecords(referencePoint, layerMask);
    }
    // True when an active, touch-blocking element on a layer of the over-UI mask is under it.
    bool IsPointerOverUI(const Vec2& referencePoint) {
        return Raycast(referencePoint, m_overUiMask) != nullptr;
    }
    // True when the last layout's hit areas still hold: no object, component, rect, UI setting,
    // UI Transform, canvas pose, screen or camera view changed since.
    bool LayoutIsCurrent() const;
    uint32_t overUiLayerMask() const { return m_overUiMask; }
    void SetOverUiLayerMask(uint32_t mask) { m_overUiMask = mask; }

    // The input system's screen when there is one, else the size set here.
    Screen screen() const;
    void SetScreenSize(int width, int height);
    // The screen of the current runtime's UI (720x1280 without one).
    static Screen CurrentScreen();

    // World-space canvases are drawn and touched through the main camera's view-projection
    // (none: neither). Setting one here replaces the camera's (tools, tests).
    void SetWorldViewProjection(const Mat4& viewProjection) {
        m_viewProjection = viewProjection;
        m_hasViewProjection = true;
        m_viewProjectionFixed = true;
    }

private:
    struct HitRecord {
        Graphic* graphic = nullptr;  // valid until the next layout
        glm::mat3 canvasToLocal{1.f};
        Rect rect;
        int canvas = 0;
        int layer = 0;
    };
    struct Pressed {
        int finger = 0;
        Ref<Component> handler;
    };
    struct Walker {
        int canvas = 0;
        bool world = false;
        bool draw = false;    // fill the draw list
        bool mirror = false;  // put overlay rects' transforms on their screen points
        float pixelsPerUnit = 1.f;
        glm::mat3 canvasToPixels{1.f};
        Mat4 canvasToClip{1.f};
        Screen screen;
    };

    void Run(bool draw, bool mirror);
    void NoteLaidOut();
    void CollectCanvases();
    void Walk(GameObject* go, const Rect& parentRect, const glm::mat3& parentToCanvas, float alpha,
              bool blocks, const Walker& w, bool isRoot);
    Component* HandlerFor(Graphic* hit) const;
    Graphic* RaycastRecords(const Vec2& referencePoint, uint32_t layerMask) const;
    // A screen pixel on a canvas's plane in canvas units; false when it misses (edge-on, behind).
    bool PixelToCanvas(size_t canvas, const Vec2& pixels, const Screen& screen, Vec2& out) const;

    UIDrawList m_drawList;
    UIDrawBuilder m_builder;
    std::vector<Canvas*> m_collected;  // hierarchy order, as of m_collectedVersion
    uint64_t m_collectedVersion = UINT64_MAX;
    std::vector<Canvas*> m_canvases;   // drawing order
    std::vector<Mat4> m_canvasToClip;  // per canvas; world-space ones only
    std::vector<RectTransform*> m_moved;
    std::vector<HitRecord> m_hits;
    std::vector<Pressed> m_pressed;
    Screen m_screen;
    Mat4 m_viewProjection{1.f};
    bool m_hasViewProjection = false;
    bool m_viewProjectionFixed = false;
    uint32_t m_overUiMask = ~(1u << INPUT_AREA_LAYER);
    bool m_buildsDrawList = true;
    // What the last layout was made from.
    struct LaidOut {
        bool valid = false;
        bool mirrored = false;  // overlay rects' transforms were put on their screen points
        uint64_t hierarchy = 0;
        uint64_t ui = 0;
        Screen screen;
        bool hasViewProjection = false;
        Mat4 viewProjection{1.f};
    } m_laidOut;
    std::vector<uint64_t> m_laidCanvasStamps;  // per canvas: its Transform's chain stamp
};

}  // namespace engine
