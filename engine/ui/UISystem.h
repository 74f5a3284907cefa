#pragma once
// Runs the UI each frame. Input phase: hands the frame's fingers to pointer handlers (press on
// down over an element, click on up over the same one). Update phase (after the Updates and the
// tweens): lays out every canvas and builds the draw list the renderer draws. Also answers
// whether a touch-catching element is under a screen point. With the draw list off, a frame keeps
// every canvas and subtree nothing changed in since the last one and places only the rest.
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIDrawBuilder.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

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
    // Objects the last layout placed (a Build without a draw list keeps the others as they were).
    size_t placedCount() const { return m_placedCount; }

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
    // What a Build without a draw list keeps of a canvas for the next: every object it placed, in
    // walk order, with what it placed it from and what it gave its children, and the hit areas.
    struct KeptNode {
        GameObject* go = nullptr;
        RectTransform* rect = nullptr;
        uint32_t parent = UINT32_MAX;  // the parent's node; none for the canvas
        uint32_t end = 0;              // past the last node of its subtree
        uint32_t hitBegin = 0;         // its own hit areas, then its subtree's
        uint32_t subtreeHits = 0;
        uint32_t graphics = 0;         // bit i: component i is a Graphic
        bool needsControls = false;
        bool hidden = false;    // a switched-off nested canvas: nothing in it is placed
        uint64_t doneAt = 0;    // the UI change count once its subtree was placed
        // What its children were placed from; its Transform's world pose after its overlay point.
        Rect rectOut;
        glm::mat3 toCanvasOut{1.f};
        float alphaOut = 1.f;
        bool blocksOut = true;
        Mat4 world{1.f};
    };
    struct KeptCanvas {
        Ref<Canvas> canvas;
        bool valid = false;
        bool world = false;
        uint64_t laidAt = 0;    // the UI change count after its last layout
        uint64_t settings = 0;  // its settingsVersion then
        uint64_t above = 0;     // the chain stamp of the objects above it then
        Screen screen;
        std::vector<KeptNode> nodes;
        std::vector<HitRecord> hits;
        std::vector<HitRecord> spare;  // the next layout's hit areas while it runs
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
        KeptCanvas* keep = nullptr;  // record the nodes and hit areas there
    };
    // How an object takes part in a walk, from its components.
    struct Parts {
        RectTransform* rect = nullptr;
        uint32_t graphics = 0;
        bool needsControls = false;
        bool hidden = false;
    };

    // What every layout starts with: the camera's view, the canvases; returns the screen.
    Screen BeginRun(bool mirror, bool kept);
    void Run(bool draw, bool mirror);
    void RunKept();
    void MatchKept();
    void SetUpWalker(size_t canvas, const Screen& scr, Walker& w);
    void FindMovedKept(const KeptCanvas& k, uint32_t node);
    void PlaceKept(KeptCanvas& k, uint32_t node, const Rect& parentRect, const glm::mat3& parentToCanvas,
                   float alpha, bool blocks, bool parentSame, const Walker& w);
    void ReopenWrittenNodes(KeptCanvas& k);
    static Parts PartsOf(GameObject* go, bool isRoot);
    void Place(GameObject* go, const Parts& parts, const Rect& parentRect, const glm::mat3& parentToCanvas,
               float& alpha, bool& blocks, const Walker& w, bool isRoot, Rect& rect, glm::mat3& toCanvas,
               std::vector<HitRecord>& hits);
    void NoteLaidOut();
    void CollectCanvases();
    bool CanvasTreesChanged() const;
    void Walk(GameObject* go, const Rect& parentRect, const glm::mat3& parentToCanvas, float alpha,
              bool blocks, const Walker& w, bool isRoot, uint32_t parentNode = UINT32_MAX);
    Component* HandlerFor(Graphic* hit) const;
    Graphic* RaycastRecords(const Vec2& referencePoint, uint32_t layerMask) const;
    // A screen pixel on a canvas's plane in canvas units; false when it misses (edge-on, behind).
    bool PixelToCanvas(size_t canvas, const Vec2& pixels, const Screen& screen, Vec2& out) const;

    UIDrawList m_drawList;
    UIDrawBuilder m_builder;
    struct PlacedCanvas {
        std::pair<size_t, size_t> place;  // WalkTreePlace
        Canvas* canvas = nullptr;
    };
    std::vector<PlacedCanvas> m_sortedCanvases;
    std::vector<Canvas*> m_collected;  // hierarchy order, as of m_collectedVersion
    uint64_t m_collectedVersion = UINT64_MAX;
    uint64_t m_collectedAt = 0;          // the UI change count then
    uint64_t m_collectedCanvases = UINT64_MAX;  // Canvas::LiveChanges() then
    std::vector<Canvas*> m_canvases;   // drawing order
    std::vector<Mat4> m_canvasToClip;  // per canvas; world-space ones only
    std::vector<RectTransform*> m_moved;
    std::vector<HitRecord> m_hits;
    std::vector<KeptCanvas> m_kept;      // per canvas of m_canvases, as of the last RunKept
    std::vector<KeptCanvas> m_keptSpare;
    bool m_hitsKept = false;             // the hit areas are m_kept's, not m_hits
    bool m_foreignLayoutRan = false;     // a controller that may set rects outside its subtree ran
    size_t m_placedCount = 0;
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
