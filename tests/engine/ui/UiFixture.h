/*
 * Gives each UI test a fresh runtime, since the test framework constructs a new fixture object per
 * test. Tests build a canvas, hang rects and images under it, feed the input system, run a frame
 * and then look at the UI system's draw list or ask it what lies under a point.
 */
#pragma once
// A runtime with input and UI, and helpers that build small canvases in code.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

namespace uitest {

using namespace engine;

struct UiFixture : ::testing::Test {
    void SetUp() override { Log::SetLevel(LogLevel::Error); }

    Canvas* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        auto* c = go->AddComponent<Canvas>();
        c->SetSortingOrder(sortingOrder);
        return c;
    }
    // A rect under a parent; anchors both at `anchor` unless anchorMax is given.
    RectTransform* MakeRect(Component* parent, Vec2 size, Vec2 position = Vec2(0.f), Vec2 anchor = Vec2(0.5f),
                            Vec2 pivot = Vec2(0.5f), const char* name = "Rect") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        auto* rt = go->AddComponent<RectTransform>();
        // With both anchors on one point, the size delta is the full size: {100, 100} gives a 100
        // by 100 rect.
        rt->SetAnchors(anchor, anchor);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    UIImage* MakeImage(Component* parent, Vec2 size, Vec2 position = Vec2(0.f), Vec4 color = Vec4(1.f)) {
        RectTransform* rt = MakeRect(parent, size, position, Vec2(0.5f), Vec2(0.5f), "Image");
        auto* image = rt->gameObject()->AddComponent<UIImage>();
        image->SetColor(color);
        return image;
    }
    void Frame() { rt.Frame(1.f / 60.f); }

    // Must stay declared before the two pointers, whose initialisers call it. It takes ownership
    // of both subsystems, so the pointers are never deleted here.
    Runtime rt;
    InputSystem* input = rt.AddSubsystem(std::make_unique<InputSystem>());
    UISystem* ui = rt.AddSubsystem(std::make_unique<UISystem>());
};

}  // namespace uitest
