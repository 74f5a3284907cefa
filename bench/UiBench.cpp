// UI and touch input costs per frame: laying out and drawing a busy screen, the over-UI test,
// text that changes every frame, a frame of scripted drags, and a headless frame (no draw list)
// where one marker pulses, against laying the whole screen out.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

namespace {
using namespace engine;

RectTransform* Rect(Component* parent, Vec2 size, Vec2 position) {
    GameObject* go = GameObject::Create("e");
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

// A busy game screen: 100 panels (a third rounded, some filled), 20 outlined labels, 10 buttons
// and a 30-cell grid, on two canvases.
struct Hud {
    Runtime rt;
    InputSystem* input = rt.AddSubsystem(std::make_unique<InputSystem>());
    UISystem* ui = rt.AddSubsystem(std::make_unique<UISystem>());
    Text* counter = nullptr;
    GameObject* firstRoot = nullptr;

    Hud() {
        Log::SetLevel(LogLevel::Error);
        for (int c = 0; c < 2; ++c) {
            GameObject* root = GameObject::Create("Canvas");
            if (!firstRoot) firstRoot = root;
            root->AddComponent<RectTransform>();
            root->AddComponent<Canvas>()->SetSortingOrder(c);
            root->AddComponent<CanvasGroup>();
            for (int i = 0; i < 50; ++i) {
                RectTransform* r =
                    Rect(root->transform(), {80, 40}, {(i % 8) * 85.f - 300.f, (i / 8) * 45.f - 500.f});
                auto* image = r->gameObject()->AddComponent<UIImage>();
                if (i % 3 == 0) image->SetCornerRadius(12);
                if (i % 7 == 0) {
                    image->SetType(ImageType::Filled);
                    image->SetFillMethod(FillMethod::Radial360);
                    image->SetFillAmount(0.7f);
                }
                if (i % 10 == 0) r->gameObject()->AddComponent<Button>();
                if (i % 5 == 0) {
                    auto* label = Rect(r, {80, 40}, {0, 0})->gameObject()->AddComponent<Text>();
                    label->SetText("x" + std::to_string(i * 10));
                    label->SetFontSize(24);
                    label->SetOutlineWidth(1.5f);
                    counter = label;
                }
            }
        }
        RectTransform* grid = Rect(firstRoot->transform(), {600, 300}, {0, 300});
        grid->gameObject()->AddComponent<GridLayoutGroup>()->SetCellSize({90, 60});
        for (int i = 0; i < 30; ++i) Rect(grid, {10, 10}, {0, 0})->gameObject()->AddComponent<UIImage>();
        rt.Frame(1.f / 60);
    }
};
}  // namespace

static void BM_UiBuildBusyScreen(benchmark::State& state) {
    Hud hud;
    for (auto _ : state) {
        hud.ui->Build();
        benchmark::DoNotOptimize(hud.ui->drawList().vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(hud.ui->drawList().vertices.size());
    state.counters["batches"] = static_cast<double>(hud.ui->drawList().batches.size());
}
BENCHMARK(BM_UiBuildBusyScreen);

static void BM_UiBuildWithChangingText(benchmark::State& state) {
    Hud hud;
    int coins = 0;
    std::string text;
    text.reserve(32);
    for (auto _ : state) {
        text = "coins ";
        text += std::to_string(++coins % 100000);
        hud.counter->SetText(text);
        hud.ui->Build();
    }
}
BENCHMARK(BM_UiBuildWithChangingText);

// A steady race frame run headless: one element's scale tween moves each frame and the rest of the
// screen stands still. Arg 1 keeps what did not change (the game's headless Build); arg 0 lays the
// whole screen out each frame, as every frame did before.
static void BM_UiHeadlessPulseFrame(benchmark::State& state) {
    Hud hud;
    hud.ui->SetBuildsDrawList(false);
    hud.ui->Build();
    Transform* pulsing = hud.firstRoot->transform()->GetChild(3);
    float t = 0.f;
    size_t placed = 0;
    for (auto _ : state) {
        t += 1.f / 60.f;
        pulsing->SetLocalScale(Vec3(1.f + 0.1f * std::sin(t * 6.f)));
        if (state.range(0)) {
            hud.ui->Build();
        } else {
            hud.ui->Layout();
        }
        placed += hud.ui->placedCount();
    }
    state.counters["placed_per_frame"] = static_cast<double>(placed) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiHeadlessPulseFrame)->Arg(0)->Arg(1);

static void BM_UiPointerOverUi(benchmark::State& state) {
    Hud hud;
    float x = 0.f;
    for (auto _ : state) {
        x = x > 700.f ? 0.f : x + 13.f;
        benchmark::DoNotOptimize(hud.ui->IsPointerOverUI(Vec2(x, 400.f)));
    }
}
BENCHMARK(BM_UiPointerOverUi);

static void BM_InputFrameWithScriptedDrag(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    Runtime rt;
    auto* input = rt.AddSubsystem(std::make_unique<InputSystem>());
    int listened = 0;
    input->OnFingerUpdate([&](const Finger&) { ++listened; });
    std::string script;
    for (int i = 0; i < 2000; ++i) {
        const double t = i * 0.5;
        script += std::to_string(t) + " down 100 1000\n" + std::to_string(t + 0.1) + " move 300 900\n" +
                  std::to_string(t + 0.4) + " up\n";
    }
    input->SetScript(InputScript::Parse(script));
    for (auto _ : state) rt.Frame(1.f / 60);
    benchmark::DoNotOptimize(listened);
}
BENCHMARK(BM_InputFrameWithScriptedDrag);
