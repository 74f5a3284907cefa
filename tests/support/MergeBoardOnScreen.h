#pragma once
// What a player has to see of the merge board, projected through the main camera: each cell's
// tile and, where it shows, its level number, as rectangles in reference pixels, and what of a
// screen's overlays lies over them.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/merge/MergeArea.h"
#include "game/merge/MergeHelperHand.h"
#include "game/merge/MergeObjectPosition.h"

namespace boardonscreen {

using Named = std::vector<std::pair<std::string, engine::Rect>>;

inline engine::Rect ScreenBoundsOf(const engine::MeshBounds& b) {
    engine::Rect r{engine::Vec2(1e9f), engine::Vec2(-1e9f)};
    for (int i = 0; i < 8; ++i) {
        const engine::Vec3 corner =
            b.center + b.extents * engine::Vec3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
        const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(corner);
        r.min = glm::min(r.min, engine::Vec2(p.x, p.y));
        r.max = glm::max(r.max, engine::Vec2(p.x, p.y));
    }
    return r;
}

// Rectangles that only touch (within half a reference pixel) do not cover each other.
inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float EPS = 0.5f;
    return a.min.x < b.max.x - EPS && b.min.x < a.max.x - EPS && a.min.y < b.max.y - EPS && b.min.y < a.max.y - EPS;
}

inline std::string Text(const engine::Rect& r) {
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "(" + n(r.min.x) + "," + n(r.min.y) + " .. " + n(r.max.x) + "," + n(r.max.y) + ")";
}

inline Named CellRects(const MergeArea& area) {
    Named out;
    for (int i = 0; i < area.CellCount(); ++i) {
        engine::Transform* cell = area.GetSpecificPosition(i)->transform();
        if (auto* tile = cell->Find("Tile")->GetComponent<engine::MeshRenderer>())
            out.emplace_back(cell->gameObject()->name + " tile", ScreenBoundsOf(tile->WorldBounds()));
        engine::Transform* label = cell->Find("Label");
        if (!label->gameObject()->activeInHierarchy()) continue;
        const auto* text = label->GetComponent<engine::TextMesh>();
        const engine::Vec2 half = text->Size() * 0.5f * engine::Vec2(label->lossyScale());
        out.emplace_back(cell->gameObject()->name + " label",
                         ScreenBoundsOf({label->position(), engine::Vec3(half, 0.f)}));
    }
    return out;
}

// "X covers Cell3 tile" for every graphic drawn by a shown canvas over a cell, but whole-screen
// layers and the hint hand that points at cells.
inline std::vector<std::string> WhatCoversTheCells(engine::Runtime& rt, const MergeArea& area) {
    std::vector<std::string> out;
    const Named cells = CellRects(area);
    for (engine::Graphic* g : rt.FindObjectsOfType<engine::Graphic>()) {
        if (!g->isActiveAndEnabled() || g->color().w <= 0.f) continue;
        const auto* rect = g->GetComponent<engine::RectTransform>();
        if (!rect || !rect->canvas() || !rect->canvas()->isActiveAndEnabled()) continue;
        if (g->GetComponentInParent<MergeHelperHand>()) continue;
        const engine::Rect r = rect->ScreenRect();
        if ((r.max.x - r.min.x) * (r.max.y - r.min.y) > 0.8f * 720.f * 1280.f) continue;
        for (const auto& [name, cell] : cells)
            if (Overlap(r, cell)) out.push_back(g->gameObject()->name + " " + Text(r) + " covers " + name + " " + Text(cell));
    }
    return out;
}

}  // namespace boardonscreen
