#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/WalkOrder.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Rects whose Transform code moved since the UI last put it on the screen point, parents first.
void FindMovedRects(GameObject* go, std::vector<RectTransform*>& out) {
    if (!go->activeSelf()) return;
    if (auto* rt = go->GetComponent<RectTransform>(); rt && rt->TransformMovedSinceMirror())
        out.push_back(rt);
    for (const auto& child : go->children()) FindMovedRects(child.get(), out);
}

// A canvas that lays out its tree: enabled, the first on its object, the object and every parent
// active, and no parent holding a canvas (a canvas draws its whole tree, nested canvases
// included, even when it is itself switched off).
bool IsRootCanvas(const Canvas& c) {
    const GameObject* go = c.gameObject();
    if (!go || !c.enabled() || go->GetComponent<Canvas>() != &c || !go->activeSelf()) return false;
    for (const GameObject* p = go->parent(); p; p = p->parent())
        if (!p->activeSelf() || p->GetComponent<Canvas>()) return false;
    return true;
}
}  // namespace

Screen UISystem::screen() const {
    if (Runtime* rt = Runtime::Current())
        if (auto* in = rt->GetSubsystem<InputSystem>()) return in->screen();
    return m_screen;
}

void UISystem::SetScreenSize(int width, int height) {
    m_screen.width = std::max(1, width);
    m_screen.height = std::max(1, height);
}

Screen UISystem::CurrentScreen() {
    Runtime* rt = Runtime::Current();
    if (!rt) return Screen{};
    if (auto* ui = rt->GetSubsystem<UISystem>()) return ui->screen();
    if (auto* in = rt->GetSubsystem<InputSystem>()) return in->screen();
    return Screen{};
}

bool UISystem::CanvasTreesChanged() const {
    // Whatever moves a canvas in or out of the list or changes its place in the walk (an object
    // above it switched on or off, moved, given or rid of a canvas) is a change in the shape of
    // the tree it is in, stamped on the top object; a canvas made or destroyed is counted apart.
    if (m_collectedCanvases != Canvas::LiveChanges()) return true;
    for (const Canvas* c : Canvas::All()) {
        const GameObject* top = c->gameObject();
        if (!top) return true;
        while (top->parent()) top = top->parent();
        if (top->shapeStamp() > m_collectedAt) return true;
    }
    return false;
}

void UISystem::CollectCanvases() {
    Runtime* rt = Runtime::Current();
    if (!rt) {
        m_canvases.clear();
        return;
    }
    // Found again only when the tree around a canvas changed since the last time: the live
    // canvases that lay out, in the order a walk from the scenes' roots meets them.
    const bool changed = m_collectedVersion != GameObject::HierarchyVersion() && CanvasTreesChanged();
    m_collectedVersion = GameObject::HierarchyVersion();
    if (changed) {
        m_collectedAt = UIChangeCount();
        m_collectedCanvases = Canvas::LiveChanges();
        // Each canvas's tree is looked up among the scenes' roots once; canvases in one tree
        // are put in order within it.
        m_sortedCanvases.clear();
        for (Canvas* c : Canvas::All())
            if (IsRootCanvas(*c))
                if (const auto place = WalkTreePlace(*c); place.first != SIZE_MAX) m_sortedCanvases.push_back({place, c});
        std::sort(m_sortedCanvases.begin(), m_sortedCanvases.end(), [](const PlacedCanvas& a, const PlacedCanvas& b) {
            return a.place != b.place ? a.place < b.place : WalkOrderLess(*a.canvas, *b.canvas);
        });
        m_collected.clear();
        for (const PlacedCanvas& p : m_sortedCanvases) m_collected.push_back(p.canvas);
    }
    m_canvases.assign(m_collected.begin(), m_collected.end());
    // World-space canvases sit in the scene, behind every overlay; then sort order, then hierarchy.
    // An insertion sort: stable, a handful of canvases, and no scratch buffer each frame.
    auto key = [](const Canvas* c) {
        return std::pair(c->renderMode() == RenderMode::WorldSpace ? 0 : 1, c->sortingOrder());
    };
    for (size_t i = 1; i < m_canvases.size(); ++i)
        for (size_t j = i; j > 0 && key(m_canvases[j]) < key(m_canvases[j - 1]); --j)
            std::swap(m_canvases[j], m_canvases[j - 1]);
}

void UISystem::SetUpWalker(size_t canvas, const Screen& scr, Walker& w) {
    const Canvas* c = m_canvases[canvas];
    w.canvas = static_cast<int>(canvas);
    w.world = c->renderMode() == RenderMode::WorldSpace;
    w.screen = scr;
    if (w.world) {
        if (!m_hasViewProjection) return;
        w.canvasToClip = m_viewProjection * c->transform()->localToWorldMatrix();
        m_canvasToClip[canvas] = w.canvasToClip;
        return;
    }
    const float s = c->ScaleFactor(scr);
    w.pixelsPerUnit = s;
    // Canvas units are y up from the bottom; pixels are y down from the top.
    w.canvasToPixels = glm::mat3(1.f);
    w.canvasToPixels[0][0] = s;
    w.canvasToPixels[1][1] = -s;
    w.canvasToPixels[2][1] = static_cast<float>(scr.height);
}

Screen UISystem::BeginRun(bool mirror, bool kept) {
    if (!m_viewProjectionFixed) {
        const Camera* camera = Camera::main();
        m_hasViewProjection = camera != nullptr;
        if (camera) m_viewProjection = camera->viewProjectionMatrix();
    }
    CollectCanvases();
    m_laidOut.mirrored = mirror;
    m_hits.clear();
    m_hitsKept = kept;
    m_placedCount = 0;
    m_canvasToClip.resize(m_canvases.size());
    return screen();
}

void UISystem::Run(bool draw, bool mirror) {
    const Screen scr = BeginRun(mirror, false);
    // What a frame without a draw list kept is not kept up by this one's overlay points.
    if (mirror)
        for (KeptCanvas& k : m_kept) k.valid = false;
    if (draw) m_builder.Begin(m_drawList);
    for (size_t i = 0; i < m_canvases.size(); ++i) {
        const Canvas* canvas = m_canvases[i];
        Walker w;
        w.draw = draw;
        w.mirror = mirror;
        SetUpWalker(i, scr, w);
        if (w.world && !m_hasViewProjection) continue;
        if (!w.world) {
            // Taken before anything is placed, so each point reads as the code that set it saw it.
            m_moved.clear();
            FindMovedRects(canvas->gameObject(), m_moved);
            for (RectTransform* moved : m_moved) moved->AcceptTransformMove();
        }
        Rect rect;
        glm::mat3 toCanvas;
        canvas->RootPlacement(scr, rect, toCanvas);
        Walk(canvas->gameObject(), rect, toCanvas, 1.f, true, w, true);
    }
    NoteLaidOut();
}

void UISystem::MatchKept() {
    // The kept layouts follow the canvases' drawing order; a canvas new to it starts afresh.
    bool same = m_kept.size() == m_canvases.size();
    for (size_t i = 0; same && i < m_canvases.size(); ++i) same = m_kept[i].canvas.Get() == m_canvases[i];
    if (same) return;
    m_keptSpare.clear();
    m_keptSpare.resize(m_canvases.size());
    for (size_t i = 0; i < m_canvases.size(); ++i) {
        auto it = std::find_if(m_kept.begin(), m_kept.end(),
                               [&](const KeptCanvas& k) { return k.canvas.Get() == m_canvases[i]; });
        if (it != m_kept.end()) {
            m_keptSpare[i] = std::move(*it);
            it->canvas = nullptr;
        } else {
            m_keptSpare[i].canvas = m_canvases[i];
        }
    }
    std::swap(m_kept, m_keptSpare);
}

void UISystem::RunKept() {
    const Screen scr = BeginRun(true, true);
    MatchKept();
    for (size_t i = 0; i < m_canvases.size(); ++i) {
        const Canvas* canvas = m_canvases[i];
        KeptCanvas& k = m_kept[i];
        Walker w;
        w.mirror = true;
        w.keep = &k;
        SetUpWalker(i, scr, w);
        if (w.world && !m_hasViewProjection) {
            k.valid = false;
            k.hits.clear();
            continue;
        }
        GameObject* root = canvas->gameObject();
        const GameObject* above = root->parent();
        const uint64_t aboveStamp = above ? above->transform()->ChainStamp() : 0;
        // A world-space canvas's pose only carries it into the world; an overlay's objects take
        // their screen points in the world of the objects above it.
        const bool whole = !k.valid || !(k.screen == scr) || k.world != w.world ||
                           k.settings != canvas->settingsVersion() || root->shapeStamp() > k.laidAt ||
                           (!w.world && k.above != aboveStamp);
        if (!whole && root->uiStamp() <= k.laidAt) continue;
        m_foreignLayoutRan = false;
        m_moved.clear();
        if (whole) {
            if (!w.world) FindMovedRects(root, m_moved);
        } else if (!w.world) {
            FindMovedKept(k, 0);
        }
        for (RectTransform* moved : m_moved) moved->AcceptTransformMove();
        Rect rect;
        glm::mat3 toCanvas;
        canvas->RootPlacement(scr, rect, toCanvas);
        if (whole) {
            k.nodes.clear();
            k.hits.clear();
            Walk(root, rect, toCanvas, 1.f, true, w, true);
        } else {
            k.spare.clear();
            PlaceKept(k, 0, rect, toCanvas, 1.f, true, true, w);
            std::swap(k.hits, k.spare);
        }
        k.valid = true;
        k.world = w.world;
        k.screen = scr;
        k.settings = canvas->settingsVersion();
        k.above = above ? above->transform()->ChainStamp() : 0;
        k.laidAt = UIChangeCount();
        if (m_foreignLayoutRan) ReopenWrittenNodes(k);
    }
    NoteLaidOut();
}

void UISystem::FindMovedKept(const KeptCanvas& k, uint32_t node) {
    // Only a subtree with a change since it was placed can hold a rect moved by code.
    const KeptNode& n = k.nodes[node];
    if (n.go->uiStamp() <= n.doneAt) return;
    if (n.hidden) {
        FindMovedRects(n.go, m_moved);
        return;
    }
    if (auto* rt = n.go->GetComponent<RectTransform>(); rt && rt->TransformMovedSinceMirror()) m_moved.push_back(rt);
    for (uint32_t c = node + 1; c < n.end; c = k.nodes[c].end) FindMovedKept(k, c);
}

void UISystem::PlaceKept(KeptCanvas& k, uint32_t node, const Rect& parentRect, const glm::mat3& parentToCanvas,
                         float alpha, bool blocks, bool parentSame, const Walker& w) {
    KeptNode& n = k.nodes[node];
    const auto begin = static_cast<uint32_t>(k.spare.size());
    if (parentSame && n.go->uiStamp() <= n.doneAt) {
        // Placed from the same as last time with nothing changed in it: as it was.
        const auto from = k.hits.begin() + n.hitBegin;
        k.spare.insert(k.spare.end(), from, from + n.subtreeHits);
        if (n.hitBegin != begin)
            for (uint32_t i = node; i < n.end; ++i) k.nodes[i].hitBegin = k.nodes[i].hitBegin - n.hitBegin + begin;
        return;
    }
    if (!n.hidden) {
        Parts parts;
        parts.rect = n.rect;
        parts.graphics = n.graphics;
        parts.needsControls = n.needsControls;
        Rect rect;
        glm::mat3 toCanvas;
        Place(n.go, parts, parentRect, parentToCanvas, alpha, blocks, w, node == 0, rect, toCanvas, k.spare);
        bool same = SameBits(rect, n.rectOut) && SameBits(toCanvas, n.toCanvasOut) && SameBits(alpha, n.alphaOut) &&
                    blocks == n.blocksOut;
        n.rectOut = rect;
        n.toCanvasOut = toCanvas;
        n.alphaOut = alpha;
        n.blocksOut = blocks;
        if (n.end > node + 1 && !w.world) {
            // Its children's overlay points are set in its world.
            const Mat4& world = n.go->transform()->localToWorldMatrix();
            same = same && SameBits(world, n.world);
            n.world = world;
        }
        for (uint32_t c = node + 1; c < n.end; c = k.nodes[c].end)
            PlaceKept(k, c, rect, toCanvas, alpha, blocks, same, w);
    }
    n.hitBegin = begin;
    n.subtreeHits = static_cast<uint32_t>(k.spare.size()) - begin;
    n.doneAt = UIChangeCount();
}

void UISystem::ReopenWrittenNodes(KeptCanvas& k) {
    // A controller may have set a rect placed before it this frame: that node, and every node
    // above it, reads as changed since placed, so the next layout reaches it again.
    for (const KeptNode& n : k.nodes) {
        const uint64_t stamp = n.go->uiStamp();
        if (stamp <= n.doneAt) continue;
        for (uint32_t p = n.parent; p != UINT32_MAX; p = k.nodes[p].parent)
            k.nodes[p].doneAt = std::min(k.nodes[p].doneAt, stamp - 1);
        k.laidAt = std::min(k.laidAt, stamp - 1);
    }
}

UISystem::Parts UISystem::PartsOf(GameObject* go, bool isRoot) {
    // One pass sorts the components out: casts are the walk's main cost. The Transform, first on
    // every object, is skipped by address.
    Parts p;
    const auto& components = go->components();
    const Component* ownTransform = go->transform();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c == ownTransform) continue;
        if (TagCast<Graphic>(c)) {
            if (i < 32) p.graphics |= 1u << i;
        } else if (auto* r = TagCast<RectTransform>(c)) {
            p.rect = r;
        } else if (TagCast<Canvas>(c)) {
            if (!isRoot && !c->enabled()) {  // a disabled nested canvas hides its tree
                p.hidden = true;
                return p;
            }
        } else {
            p.needsControls = true;
        }
    }
    return p;
}

void UISystem::Walk(GameObject* go, const Rect& parentRect, const glm::mat3& parentToCanvas, float alpha,
                    bool blocks, const Walker& w, bool isRoot, uint32_t parentNode) {
    if (!go->activeSelf()) return;
    const Parts parts = PartsOf(go, isRoot);
    KeptCanvas* k = w.keep;
    const auto node = k ? static_cast<uint32_t>(k->nodes.size()) : 0u;
    if (k) {
        KeptNode& n = k->nodes.emplace_back();
        n.go = go;
        n.rect = parts.rect;
        n.graphics = parts.graphics;
        n.needsControls = parts.needsControls;
        n.hidden = parts.hidden;
        n.hitBegin = static_cast<uint32_t>(k->hits.size());
        n.parent = parentNode;
    }
    if (!parts.hidden) {
        Rect rect;
        glm::mat3 toCanvas;
        Place(go, parts, parentRect, parentToCanvas, alpha, blocks, w, isRoot, rect, toCanvas, k ? k->hits : m_hits);
        for (const auto& child : go->children()) Walk(child.get(), rect, toCanvas, alpha, blocks, w, false, node);
        if (k) {
            KeptNode& n = k->nodes[node];
            n.rectOut = rect;
            n.toCanvasOut = toCanvas;
            n.alphaOut = alpha;
            n.blocksOut = blocks;
        }
    }
    if (!k) return;
    KeptNode& n = k->nodes[node];
    n.end = static_cast<uint32_t>(k->nodes.size());
    if (n.end > node + 1 && !w.world) n.world = go->transform()->localToWorldMatrix();
    n.subtreeHits = static_cast<uint32_t>(k->hits.size()) - n.hitBegin;
    n.doneAt = UIChangeCount();
}

void UISystem::Place(GameObject* go, const Parts& parts, const Rect& parentRect, const glm::mat3& parentToCanvas,
                     float& alpha, bool& blocks, const Walker& w, bool isRoot, Rect& rect, glm::mat3& toCanvas,
                     std::vector<HitRecord>& hits) {
    ++m_placedCount;
    const auto& components = go->components();
    const Component* ownTransform = go->transform();
    RectTransform* rectTransform = parts.rect;
    rect = parentRect;
    toCanvas = parentToCanvas;
    if (!isRoot && rectTransform) rectTransform->PlaceIn(parentRect, parentToCanvas, rect, toCanvas);

    // Groups, controllers and the button look first: they decide how this object and its
    // children show. Then this object's graphics, then the children above them.
    if (parts.needsControls) {
        for (const auto& c : components) {
            if (!c->enabled() || c.get() == ownTransform) continue;
            if (auto* g = TagCast<CanvasGroup>(c.get())) {
                alpha *= g->alpha();
                blocks = blocks && g->blocksRaycasts();
            } else if (auto* b = TagCast<Button>(c.get())) {
                b->UpdateLook();
            } else if (auto* lc = TagCast<LayoutController>(c.get())) {
                lc->ApplyLayout(rect);
                // A layout group sets only its own children, placed after it.
                if (!TagCast<LayoutGroup>(c.get())) m_foreignLayoutRan = true;
            }
        }
    }

    if ((w.draw || w.mirror) && !w.world) {
        const glm::mat3 toPixels = w.canvasToPixels * toCanvas;
        if (w.draw) m_builder.SetAffine(toPixels, w.pixelsPerUnit);
        // On an overlay the object's position is its screen point (reference pixels).
        if (rectTransform && w.mirror)
            rectTransform->MirrorToTransform(w.screen.PixelsToReference(ApplyAffine(toPixels, Vec2(0.f))));
    } else if (w.draw) {
        m_builder.SetProjected(toCanvas, w.canvasToClip, w.screen.size());
    }
    for (size_t i = 0; parts.graphics && i < components.size(); ++i) {
        if (!(parts.graphics & (1u << i))) continue;
        auto* g = static_cast<Graphic*>(components[i].get());
        if (!g->enabled()) continue;
        if (w.draw) g->Populate(m_builder, rect, Vec4(1.f, 1.f, 1.f, alpha));
        if (blocks && g->raycastTarget())
            hits.push_back({g, glm::inverse(toCanvas), rect, w.canvas, go->layer()});
    }
}

void UISystem::Layout() {
    Run(false, false);
}

void UISystem::Build() {
    if (!m_buildsDrawList) {
        // Nothing is drawn: a layout that still holds, overlay points mirrored, is this frame's.
        // (A button's tint waits for the next one; only drawing reads it.)
        if (m_laidOut.mirrored && LayoutIsCurrent()) {
            m_placedCount = 0;
            return;
        }
        m_drawList.Clear();
        RunKept();
        return;
    }
    // A font atlas that grows mid-build leaves earlier letters with stale texture coordinates.
    for (int pass = 0; pass < 3; ++pass) {
        const uint64_t before = Font::AtlasChanges();
        Run(true, true);
        if (Font::AtlasChanges() == before) break;
    }
}

void UISystem::Update() {
    Build();
}

Graphic* UISystem::Raycast(const Vec2& referencePoint, uint32_t layerMask) {
    if (!LayoutIsCurrent()) Layout();
    return RaycastRecords(referencePoint, layerMask);
}

void UISystem::NoteLaidOut() {
    // Taken after the walk: what the walk itself wrote (layout groups, mirrored overlay points)
    // is part of this layout.
    m_laidOut.valid = true;
    m_laidOut.hierarchy = GameObject::HierarchyVersion();
    m_laidOut.ui = UIChangeCount();
    m_laidOut.screen = screen();
    m_laidOut.hasViewProjection = m_hasViewProjection;
    m_laidOut.viewProjection = m_viewProjection;
    m_laidCanvasStamps.resize(m_canvases.size());
    for (size_t i = 0; i < m_canvases.size(); ++i)
        m_laidCanvasStamps[i] = m_canvases[i]->transform()->ChainStamp();
}

bool UISystem::LayoutIsCurrent() const {
    if (!m_laidOut.valid || m_laidOut.hierarchy != GameObject::HierarchyVersion() ||
        m_laidOut.ui != UIChangeCount() || !(m_laidOut.screen == screen()))
        return false;
    if (!m_viewProjectionFixed) {
        const Camera* camera = Camera::main();
        if ((camera != nullptr) != m_laidOut.hasViewProjection) return false;
        if (camera && camera->viewProjectionMatrix() != m_laidOut.viewProjection) return false;
    } else if (m_viewProjection != m_laidOut.viewProjection) {
        return false;
    }
    for (size_t i = 0; i < m_canvases.size(); ++i)
        if (m_canvases[i]->transform()->ChainStamp() != m_laidCanvasStamps[i]) return false;
    return true;
}

Graphic* UISystem::RaycastRecords(const Vec2& referencePoint, uint32_t layerMask) const {
    const Screen scr = screen();
    const Vec2 pixels = scr.ReferenceToPixels(referencePoint);
    // Topmost first: the last canvas drawn, its last element.
    // A kept canvas's hit areas may be from before it changed places in the drawing order.
    auto topmost = [&](const std::vector<HitRecord>& hits, int canvas) -> Graphic* {
        for (size_t i = hits.size(); i-- > 0;) {
            const HitRecord& h = hits[i];
            if (h.layer < 0 || h.layer > 31 || !(layerMask & (1u << h.layer))) continue;
            Vec2 canvasPoint;
            if (!PixelToCanvas(static_cast<size_t>(canvas < 0 ? h.canvas : canvas), pixels, scr, canvasPoint))
                continue;
            if (h.rect.Contains(ApplyAffine(h.canvasToLocal, canvasPoint))) return h.graphic;
        }
        return nullptr;
    };
    if (!m_hitsKept) return topmost(m_hits, -1);
    for (size_t c = m_kept.size(); c-- > 0;)
        if (Graphic* g = topmost(m_kept[c].hits, static_cast<int>(c))) return g;
    return nullptr;
}

bool UISystem::PixelToCanvas(size_t canvas, const Vec2& pixels, const Screen& scr, Vec2& out) const {
    const Canvas* c = m_canvases[canvas];
    if (c->renderMode() != RenderMode::WorldSpace) {
        out = c->PixelsToCanvas(pixels, scr);
        return true;
    }
    // Where the camera ray through the pixel meets the canvas plane (z = 0 in canvas units):
    // clip.x - ndc.x * clip.w = 0 and clip.y - ndc.y * clip.w = 0, two lines in (x, y).
    const Mat4& m = m_canvasToClip[canvas];
    const float nx = pixels.x / static_cast<float>(scr.width) * 2.f - 1.f;
    const float ny = 1.f - pixels.y / static_cast<float>(scr.height) * 2.f;
    const float a0 = m[0][0] - nx * m[0][3], b0 = m[1][0] - nx * m[1][3], d0 = m[3][0] - nx * m[3][3];
    const float a1 = m[0][1] - ny * m[0][3], b1 = m[1][1] - ny * m[1][3], d1 = m[3][1] - ny * m[3][3];
    const float det = a0 * b1 - a1 * b0;
    if (std::abs(det) < 1e-12f) return false;
    out = Vec2((-d0 * b1 + d1 * b0) / det, (-a0 * d1 + a1 * d0) / det);
    return m[0][3] * out.x + m[1][3] * out.y + m[3][3] > 0.f;  // in front of the camera
}

Component* UISystem::HandlerFor(Graphic* hit) const {
    if (!hit) return nullptr;
    for (GameObject* go = hit->gameObject(); go; go = go->parent())
        for (const auto& c : go->components())
            if (c->enabled() && TagCast<PointerHandler>(c.get())) return c.get();
    return nullptr;
}

void UISystem::Input() {
    Runtime* rt = Runtime::Current();
    InputSystem* in = rt ? rt->GetSubsystem<InputSystem>() : nullptr;
    if (!in) return;
    const std::vector<Finger>& fingers = in->fingers();
    bool anyEdge = false;
    for (const Finger& f : fingers) anyEdge = anyEdge || f.down || f.up;
    if (!anyEdge && m_pressed.empty()) return;

    // A handler may change or destroy UI, so the hit areas are checked again after one ran.
    bool stale = true;
    auto hitAt = [&](const Vec2& p) {
        Graphic* hit = stale ? Raycast(p, ~0u) : RaycastRecords(p, ~0u);
        stale = false;
        return HandlerFor(hit);
    };
    for (const Finger& f : fingers) {
        if (!f.down) continue;
        if (Component* h = hitAt(f.screenPosition)) {
            m_pressed.push_back({f.index, Ref<Component>(h)});
            TagCast<PointerHandler>(h)->OnPointerDown(f);
            stale = true;
        }
    }
    for (const Finger& f : fingers) {
        if (f.down || f.up) continue;
        for (size_t i = 0; i < m_pressed.size(); ++i) {
            if (m_pressed[i].finger != f.index) continue;
            if (Component* h = m_pressed[i].handler.Get()) {
                TagCast<PointerHandler>(h)->OnPointerDrag(f);
                stale = true;
            }
        }
    }
    for (const Finger& f : fingers) {
        if (!f.up) continue;
        auto it = std::find_if(m_pressed.begin(), m_pressed.end(),
                               [&](const Pressed& p) { return p.finger == f.index; });
        if (it == m_pressed.end()) continue;
        Ref<Component> pressed = it->handler;
        m_pressed.erase(it);
        if (!pressed) continue;
        Component* under = hitAt(f.screenPosition);
        TagCast<PointerHandler>(pressed.Get())->OnPointerUp(f);
        stale = true;
        if (pressed && under == pressed.Get()) TagCast<PointerHandler>(pressed.Get())->OnPointerClick(f);
    }
    // A finger that vanished without an up (its source went away) releases its press.
    std::erase_if(m_pressed, [&](const Pressed& p) { return !in->FindFinger(p.finger) || !p.handler; });
}

}  // namespace engine
